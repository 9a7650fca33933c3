/*
 * Tests the platform helpers: MD5 digests, GUIDs, and the machine facts that DeviceInfo reports.
 * Most DeviceInfo tests point it at a temporary folder that stands in for the system root, write
 * the few files a machine would have there, and compare the answers with values worked out by
 * hand. Others ask the real machine and can check only loose bounds. DeviceInfo keeps its state in
 * statics, so tests reset it or put the default root back when they finish.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Guid.h"
#include "engine/platform/Md5.h"
#include "tests/engine/platform/ScopedTempDir.h"

namespace {

using engine::DeviceInfo;

// A fake system root: files are written below it as the machine would have them.
class DeviceInfoRoot : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a folder the path is empty, which is what TearDown passes to leave the fake
        // root, so the test stops here instead of carrying on with it.
        ASSERT_FALSE(m_dir.Path().empty());
        DeviceInfo::SetSystemRoot(m_dir.Path());
    }
    void TearDown() override { DeviceInfo::SetSystemRoot({}); }

    // Creates missing parent folders, writes the text and makes DeviceInfo start afresh. The
    // stream is a temporary and closes at the end of its statement, so the text is on disk before
    // the reset. The root is set again after the reset, so a test may change a file between two
    // questions and see the new answer.
    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = m_dir.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        DeviceInfo::ResetForTests();
        DeviceInfo::SetSystemRoot(m_dir.Path());
    }

    // GoogleTest builds a new fixture for each test, so each starts with an empty root. The folder
    // is deleted after TearDown has turned DeviceInfo away from it.
    testing_support::ScopedTempDir m_dir;
};

TEST(PlatformMd5, KnownDigests) {
    // RFC 1321's test suite, plus lengths around the 56- and 64-byte padding edges.
    struct Case {
        std::string input;
        const char* hex;
    };
    // MD5 adds one marker byte and an 8-byte length and fills up to 64-byte blocks. 55 bytes just
    // fit into one block (55 + 1 + 8 = 64), 56 spill into a second, and 64 need a further block of
    // padding alone.
    const Case cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
        {std::string(55, 'x'), "04364420E25C512FD958A70738AA8F72"},
        {std::string(56, 'x'), "668A72D5BA17F08E62DABCAFAD6DB14B"},
        {std::string(64, 'x'), "C1BB4F81D892B2D57947682AEB252456"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::Md5::HexUpper(c.input), c.hex) << "length " << c.input.size();
    }
    EXPECT_EQ(engine::Md5::HexLower("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(PlatformGuid, StandardFormVersionFourAndUnique) {
    // The fixed 4 opening the third group is the version, and 8, 9, a or b opening the fourth is
    // the variant. 32 digits and 4 hyphens make the 36 characters checked below.
    const std::regex FORM("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string guid = engine::Guid::NewGuid();
        ASSERT_EQ(guid.size(), 36u);
        EXPECT_TRUE(std::regex_match(guid, FORM)) << guid;
        seen.insert(guid);
    }
    // The set drops duplicates, so a single repeated GUID would leave fewer than 200.
    EXPECT_EQ(seen.size(), 200u);
    // The top bit has to be clear, so the number also fits a signed 32-bit integer.
    EXPECT_LE(engine::Guid::RandomNumber(), 0x7FFFFFFFu);
}

TEST_F(DeviceInfoRoot, IdentifierIsPerApplicationHashOfMachineIdNeverTheRawId) {
    const std::string machineId = "0123456789abcdef0123456789abcdef";
    Write("etc/machine-id", machineId + "\n");
    const std::string id = DeviceInfo::deviceUniqueIdentifier();
    // The hash covers the application prefix and the id without the newline that ends the file;
    // with the newline left in, the digest would differ.
    EXPECT_EQ(id, engine::Md5::HexLower("Patrol Day Studio.Patrol Day:" + machineId));
    EXPECT_EQ(id.find(machineId), std::string::npos);
    EXPECT_EQ(DeviceInfo::deviceUniqueIdentifier(), id); // stable
    // Another machine, another id.
    Write("etc/machine-id", "ffffffffffffffffffffffffffffffff\n");
    EXPECT_NE(DeviceInfo::deviceUniqueIdentifier(), id);
}

TEST_F(DeviceInfoRoot, IdentifierFallbacks) {
    // The D-Bus copy serves when /etc has none; "uninitialized" is no id.
    Write("etc/machine-id", "uninitialized\n");
    Write("var/lib/dbus/machine-id", "00112233445566778899aabbccddeeff\n");
    EXPECT_EQ(DeviceInfo::deviceUniqueIdentifier(),
              engine::Md5::HexLower("Patrol Day Studio.Patrol Day:00112233445566778899aabbccddeeff"));

    // Removing a file does not reset DeviceInfo by itself; the Write that follows does. From here
    // /etc still says "uninitialized" and the D-Bus copy is gone, which leaves the host name,
    // marked with "host:" in the hashed text.
    std::filesystem::remove(m_dir.Path() / "var/lib/dbus/machine-id");
    Write("etc/hostname", "patrol-box\n");
    const std::string fromHost = DeviceInfo::deviceUniqueIdentifier();
    EXPECT_EQ(fromHost, engine::Md5::HexLower("Patrol Day Studio.Patrol Day:host:patrol-box"));
    // After a reset the identifier has to be worked out again, which shows that the host name
    // gives the same result each time and not just a remembered one.
    DeviceInfo::ResetForTests();
    DeviceInfo::SetSystemRoot(m_dir.Path());
    EXPECT_EQ(DeviceInfo::deviceUniqueIdentifier(), fromHost);

    // An empty host name was the last source, so the constant for an unknown device is returned.
    Write("etc/hostname", "");
    EXPECT_STREQ(DeviceInfo::deviceUniqueIdentifier().c_str(), DeviceInfo::UNKNOWN_IDENTIFIER);
}

TEST_F(DeviceInfoRoot, DescriptionsFromSystemFiles) {
    Write("etc/os-release", "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n");
    Write("proc/cpuinfo", "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Test CPU @ 2.40GHz\n"
                          "cpu MHz\t\t: 2394.560\n\nprocessor\t: 1\nmodel name\t: Test CPU @ 2.40GHz\n");
    Write("proc/meminfo", "MemTotal:       16384000 kB\nMemFree:         1000 kB\n");
    Write("sys/class/dmi/id/sys_vendor", "ACME\n");
    Write("sys/class/dmi/id/product_name", "Patrol 9000\n");
    Write("etc/hostname", "cruiser\n");

    // Finding the text at position 0 means "starts with". What follows "Linux " comes from the
    // running kernel and cannot be fixed here.
    EXPECT_EQ(DeviceInfo::operatingSystem().rfind("Debian GNU/Linux 12 (bookworm), Linux ", 0), 0u)
        << DeviceInfo::operatingSystem();
    EXPECT_EQ(DeviceInfo::processorType(), "Test CPU @ 2.40GHz");
    EXPECT_EQ(DeviceInfo::processorFrequency(), 2395); // no cpufreq folder: cpuinfo's MHz, rounded
    // MemTotal is in kB and the answer in MB: 16384000 / 1024 = 16000.
    EXPECT_EQ(DeviceInfo::systemMemorySize(), 16000);
    EXPECT_EQ(DeviceInfo::deviceModel(), "ACME Patrol 9000");
    EXPECT_EQ(DeviceInfo::deviceName(), "cruiser");
    EXPECT_EQ(DeviceInfo::deviceType(), engine::DeviceType::Desktop);

    // The cpufreq file holds kHz, so 4200000 becomes 4200 MHz, and it takes precedence over the
    // 2394.560 still present in cpuinfo.
    Write("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "4200000\n");
    EXPECT_EQ(DeviceInfo::processorFrequency(), 4200);
}

TEST_F(DeviceInfoRoot, EmptyMachineStillAnswers) {
    // No files at all: every answer is still usable text or a number from the kernel.
    EXPECT_FALSE(DeviceInfo::operatingSystem().empty());
    EXPECT_FALSE(DeviceInfo::processorType().empty());
    EXPECT_NE(DeviceInfo::deviceModel().find(" PC"), std::string::npos);
    EXPECT_EQ(DeviceInfo::deviceName(), "localhost");
    EXPECT_GT(DeviceInfo::systemMemorySize(), 0); // sysconf
    EXPECT_GE(DeviceInfo::processorCount(), 1);
    // Neither cpufreq nor cpuinfo exists here, and 0 stands for an unknown frequency.
    EXPECT_EQ(DeviceInfo::processorFrequency(), 0);
}

TEST(PlatformDeviceInfo, RealMachine) {
    DeviceInfo::ResetForTests();
    EXPECT_GT(DeviceInfo::systemMemorySize(), 64);
    EXPECT_GE(DeviceInfo::processorCount(), 1);
    EXPECT_FALSE(DeviceInfo::processorType().empty());
    const std::string id = DeviceInfo::deviceUniqueIdentifier();
    // Either the constant for an unknown device or the 32 hex digits of an MD5 digest, depending
    // on what the machine offers.
    EXPECT_TRUE(id == DeviceInfo::UNKNOWN_IDENTIFIER || id.size() == 32) << id;
    EXPECT_FALSE(DeviceInfo::supportsVibration());
    DeviceInfo::SetSupportsVibration(true);
    EXPECT_TRUE(DeviceInfo::supportsVibration());
    // Clears the vibration flag set above, which would otherwise remain for later tests in the
    // same process.
    DeviceInfo::ResetForTests();
}

TEST(PlatformDeviceInfo, ScreenWithoutWindowIsTheConfiguredSizeAtDefaultDpi) {
    DeviceInfo::ResetForTests();
    engine::ScreenInfo screen = DeviceInfo::screen();
    EXPECT_EQ(screen.width, 540);
    EXPECT_EQ(screen.height, 960);
    EXPECT_FLOAT_EQ(screen.dpi, 96.0f);
    DeviceInfo::SetScreen(1080, 1920, 420.0f);
    screen = DeviceInfo::screen();
    EXPECT_EQ(screen.width, 1080);
    EXPECT_EQ(screen.height, 1920);
    EXPECT_FLOAT_EQ(screen.dpi, 420.0f);
    DeviceInfo::SetScreen(800, 600); // no dpi: the default again
    EXPECT_FLOAT_EQ(DeviceInfo::screen().dpi, DeviceInfo::DEFAULT_DPI);
    DeviceInfo::ResetForTests();
}

TEST(PlatformDeviceInfo, TimeZoneOffsetInWholeHoursTowardsZero) {
    struct Case {
        const char* tz;
        int hours;
    };
    // Fixed-offset POSIX zones: the sign is inverted in POSIX notation (UTC-5 means five hours ahead).
    const Case cases[] = {{"UTC0", 0}, {"XST-5:30", 5}, {"YST3:30", -3}, {"ZST-14", 14}, {"WST11", -11}};
    const char* old = getenv("TZ");
    // Copied at once, because a later setenv may invalidate the pointer from getenv. After this,
    // old serves only to tell whether the variable was set.
    const std::string saved = old != nullptr ? old : "";
    for (const Case& c : cases) {
        setenv("TZ", c.tz, 1);
        // Makes the C library read TZ again; changing the variable alone need not affect
        // conversions that follow.
        tzset();
        // The zones have no daylight-saving rule, so the result does not depend on the moment
        // chosen.
        EXPECT_EQ(DeviceInfo::timeZoneOffsetHours(1700000000), c.hours) << c.tz;
    }
    // An unset TZ and an empty one can mean different zones, so an unset variable is removed again
    // and not set to empty text.
    if (old != nullptr) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

} // namespace
