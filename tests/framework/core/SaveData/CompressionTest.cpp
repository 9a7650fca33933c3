/*
 * Checks the two layers that pack save text: gzip, and Base64 around it. Packing runs from text
 * through gzip to Base64, and unpacking goes back the same way and yields no value for bad input.
 * The tests cover known vectors, round trips, streams from another writer, damaged payloads and a
 * size cap. The last one also hands the output to the system's gzip tool, since a round trip alone
 * would miss a mistake that both directions share.
 */
#include "framework/core/SaveData/Compression.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/SaveData/Base64.h"

using ZBCore::SaveData::Base64;
using ZBCore::SaveData::Compression;

TEST(SaveDataBase64, MatchesStandardVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xff\xfe\x00", "//4A"},
    };
    for (const auto& [plain, encoded] : cases) {
        // The last vector ends in a zero byte, where length() stops. It counts 2 for that one, and
        // the extra 1 brings the zero back in, giving the three bytes FF FE 00.
        const std::string bytes(plain, std::char_traits<char>::length(plain) + (plain[0] == '\xff' ? 1 : 0));
        EXPECT_EQ(Base64::Encode(bytes), encoded) << encoded;
        // The marker text keeps a refusal apart from a successful decode to nothing, which the
        // first vector expects.
        EXPECT_EQ(Base64::Decode(encoded).value_or("<none>"), bytes) << encoded;
    }
    std::string everyByte;
    for (int i = 0; i < 256; ++i) {
        everyByte.push_back(static_cast<char>(i));
    }
    EXPECT_EQ(Base64::Decode(Base64::Encode(everyByte)).value_or(""), everyByte);
    // Line breaks and spaces are skipped when decoding.
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy ").value_or("<none>"), "foobar");
}

TEST(SaveDataBase64, RefusesMalformedText) {
    // Covers missing, surplus and misplaced padding, data after the padding, and characters
    // outside the alphabet, among them the URL-safe - and _ and a non-ASCII letter.
    const char* cases[] = {
        "Z", "Zg", "Zg=", "Z===", "====", "Zg==Zg==", "Zg==x", "Zm9v!", "Zm9vY", "Zm-_", "Zm9\xc3\xa9"};
    for (const char* text : cases) {
        EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
    }
}

TEST(SaveDataCompression, RoundTripsAndWritesGzip) {
    std::string large;
    for (int i = 0; i < 20000; ++i) {
        large += "\"key" + std::to_string(i) + "\":" + std::to_string(i * 31) + ", ";
    }
    for (const std::string& text : {std::string(), std::string("{\"best_score\":12}"), large}) {
        const std::optional<std::string> packed = Compression::CompressStringGZip(text);
        ASSERT_TRUE(packed.has_value());
        const std::string bytes = Base64::Decode(*packed).value();
        // The smallest gzip frame is a 10-byte header plus an 8-byte trailer, and that holds for
        // the empty text too.
        ASSERT_GE(bytes.size(), 18u);
        // char may be signed, in which case 0x8b would compare as a negative number, hence the
        // casts. The value 8 needs none.
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x1f);
        EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x8b);
        EXPECT_EQ(bytes[2], 8); // deflate
        EXPECT_EQ(Compression::DecompressStringGZip(*packed).value_or("<none>"), text);
    }
}

TEST(SaveDataCompression, ReadsStreamsOfOtherGzipWriters) {
    // Written by another gzip implementation with a file name in the header, then two members back to back.
    EXPECT_EQ(Compression::DecompressStringGZip(
                  "H4sICADxU2UC/2J1Y2tldC5qc29uAKtWSkotLokvTs4vSlWyMjTSUVDKS8wFMpWSE9NiSg0MUi2VagGEuPbYJQAAAA==")
                  .value_or("<none>"),
              R"({"best_score":12, "name":"caf\u00e9"})");
    // Members placed back to back form one stream, so their texts are joined. A reader that
    // stopped after the first member would lose the rest.
    EXPECT_EQ(
        Compression::DecompressStringGZip("H4sIAAAAAAACA0vLLCouUQAA/HrxHAYAAAAfiwgAAAAAAAIDK05Nzs9LAQBpER+2BgAAAA==")
            .value_or("<none>"),
        "first second");
}

TEST(SaveDataCompression, RefusesDamagedPayloads) {
    const std::string good = Compression::CompressStringGZip("{\"simple_bank_money\":\"123\"}").value();
    std::string bytes = Base64::Decode(good).value();

    // The trailer is 8 bytes, checksum then length. Cutting 5 leaves the compressed data whole, so
    // only a reader that insists on the full trailer notices.
    std::string truncated = bytes.substr(0, bytes.size() - 5);
    std::string badChecksum = bytes;
    // The checksum fills the eighth to fifth bytes from the end, so the sixth from the end lies
    // inside it. The text still inflates, but no longer matches its checksum.
    badChecksum[badChecksum.size() - 6] ^= 0x55;
    std::string badMagic = bytes;
    badMagic[0] = 'x';
    // After a complete member only another member may follow, not loose bytes.
    std::string trailingJunk = bytes + "junk";
    const std::string cases[] = {
        "not base64 at all!",
        Base64::Encode("plain text, not gzip"),
        Base64::Encode(truncated),
        Base64::Encode(badChecksum),
        Base64::Encode(badMagic),
        Base64::Encode(trailingJunk),
        "",
    };
    for (const std::string& payload : cases) {
        EXPECT_FALSE(Compression::DecompressStringGZip(payload).has_value()) << payload;
    }
}

TEST(SaveDataCompression, RefusesStreamsThatInflatePastTheCap) {
    constexpr size_t cap = size_t{1} << 20;
    // One byte over the cap: 1048577 zeros for a limit of 1048576.
    const std::string zeros(cap + 1, '\0');
    const std::string bomb = Compression::GZip(zeros).value();
    // Shows why the cap has to apply to the output: over a megabyte fits in less than 8 KiB, so
    // the packed size gives no warning.
    EXPECT_LT(bomb.size(), 8u * 1024u);
    EXPECT_FALSE(Compression::GUnzip(bomb, cap).has_value());
    // The same bytes pass with the cap raised by one, so it was the cap that refused them. Below,
    // a text of exactly cap bytes passes, which makes the limit inclusive.
    EXPECT_EQ(Compression::GUnzip(bomb, cap + 1).value_or("").size(), cap + 1);
    const std::string atCap = Compression::GZip(std::string_view(zeros).substr(0, cap)).value();
    EXPECT_EQ(Compression::GUnzip(atCap, cap).value_or("").size(), cap);
}

namespace {

// Decodes gzip bytes with the system's gzip tool: a reader that shares no code with ours.
std::optional<std::string> OutsideGunzip(const std::string& gzipBytes) {
    const auto dir = std::filesystem::temp_directory_path();
    // The process id keeps test processes running at the same time from sharing a file. Calls
    // within one process reuse the names, so both files are removed on each path out.
    const auto in = dir / ("patrolday-gzip-" + std::to_string(::getpid()) + ".gz");
    const auto out = dir / ("patrolday-gzip-" + std::to_string(::getpid()) + ".txt");
    // The stream is a temporary that closes at the end of this statement, so the data is on disk
    // before gzip reads it.
    std::ofstream(in, std::ios::binary).write(gzipBytes.data(), static_cast<std::streamsize>(gzipBytes.size()));
    const std::string command = "gzip -dc '" + in.string() + "' > '" + out.string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    std::filesystem::remove(in);
    if (status != 0) {
        std::filesystem::remove(out);
        return std::nullopt;
    }
    std::ifstream file(out, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    file.close();
    std::filesystem::remove(out);
    return text;
}

} // namespace

// The streams are kept and reset between calls: every output must still be a whole gzip member that an
// outside reader decodes, whatever was compressed before it, and the bytes must not depend on that history.
TEST(SaveDataCompression, ReusedStreamsWriteGzipThatAnOutsideReaderDecodes) {
    if (std::system("gzip --version > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no gzip tool on this machine";
    }
    std::string large;
    for (int i = 0; i < 30000; ++i) {
        large += "{\"key" + std::to_string(i) + "\":" + std::to_string(i * 7919 % 1000) + "}";
    }
    // The order is deliberate: the empty text follows the large one, where leftovers of the
    // earlier stream would show, and the first text returns at the end.
    const std::vector<std::string> texts = {"{\"best_score\":12}", large,
                                            std::string(),         "caf\xC3\xA9 \xE7\x8E\x8B",
                                            large.substr(0, 5000), "{\"best_score\":12}"};
    std::vector<std::string> first;
    // The first round records the bytes and the second compares with them. By then each text has a
    // different history behind it, above all the first, which now follows the whole list.
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < texts.size(); ++i) {
            const std::optional<std::string> gz = Compression::GZip(texts[i]);
            ASSERT_TRUE(gz.has_value());
            EXPECT_EQ(OutsideGunzip(*gz).value_or("<gzip failed>"), texts[i]) << i;
            EXPECT_EQ(Compression::GUnzip(*gz).value_or("<none>"), texts[i]) << i;
            if (round == 0) {
                first.push_back(*gz);
            } else {
                EXPECT_EQ(*gz, first[i]) << "the bytes of text " << i << " depend on what was compressed before";
            }
        }
    }
    // Both entries come from the same text within the first round, once at the start and once
    // after all the others.
    EXPECT_EQ(first.front(), first.back());
    // A damaged stream in the middle leaves the kept inflater usable for the next one.
    std::string damaged = first[1];
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x5a);
    EXPECT_FALSE(Compression::GUnzip(damaged).has_value());
    EXPECT_EQ(Compression::GUnzip(first[0]).value_or("<none>"), texts[0]);
}
