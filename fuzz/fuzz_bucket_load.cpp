// Arbitrary text as a stored bucket entry, loaded the way start-up loads it. The first byte picks the
// shape: the raw text itself; a normal-form wrapper around the Base64 of arbitrary (non-gzip) bytes; or
// a normal-form wrapper around the gzip of arbitrary text. Whatever loads must save and load again,
// and an entry that does not load must be kept under its backup key.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/SaveData/Base64.h"
#include "framework/core/SaveData/BucketGameplay.h"
#include "framework/core/SaveData/Compression.h"
#include "framework/core/SaveData/JsonSerializer.h"

using ZBCore::SaveData::Base64;
using ZBCore::SaveData::BucketGameplay;
using ZBCore::SaveData::Compression;
using ZBCore::SaveData::JsonValue;

namespace {

std::string Wrapped(std::string_view payload) {
    return std::string(R"({"version":"0.0.1.0", "compressed":true, "data":")") + std::string(payload) + "\"}";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool s_quiet = [] {
        engine::Log::SetConsoleLevel(engine::LogLevel::None);
        return true;
    }();
    (void)s_quiet;
    if (size == 0) {
        return 0;
    }
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string entry;
    switch (data[0] % 3) {
    case 0:
        entry = std::string(rest);
        break;
    case 1:
        entry = Wrapped(Base64::Encode(rest));
        break;
    default:
        entry = Wrapped(Compression::CompressStringGZip(rest).value_or(""));
        break;
    }

    engine::Prefs::DeleteAll();
    engine::Prefs::SetString(BucketGameplay::BUCKET_KEY, entry);
    BucketGameplay loaded;
    loaded.LoadFromDisk();

    const std::string backupKey = std::string(BucketGameplay::BUCKET_KEY) + BucketGameplay::BACKUP_SUFFIX;
    if (engine::Prefs::HasKey(backupKey)) {
        if (!loaded.GetData().Empty() || engine::Prefs::GetString(backupKey) != entry) {
            std::abort();
        }
    }

    loaded.SetValue(BucketGameplay::SAMPLE_KEY, JsonValue("fuzz"));
    loaded.SaveToDisk();
    BucketGameplay reloaded;
    reloaded.LoadFromDisk();
    const JsonValue* sample = reloaded.GetData().Find(BucketGameplay::SAMPLE_KEY);
    if (sample == nullptr || *sample != JsonValue("fuzz") || reloaded.GetData().Size() != loaded.GetData().Size()) {
        std::abort();
    }
    return 0;
}
