// Arbitrary bytes where the analytics layer reads outside data: the local-storage items of the save
// store (as a crash, a hand or an older build may have left them) and a server's answer read as
// server data. The input is cut at 0x1E bytes: the first piece is the stored "item_count", the next
// pieces the "item_json" items, the last one also a server answer and a form-encoded body. Reading
// must never fail, keep only maps with members, empty the store when asked, and send what it reads
// through the form encoding and the collector's record split unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "engine/net/FormEncoding.h"
#include "engine/prefs/Prefs.h"
#include "framework/analytics/AnalyticProviderLocalStorage.h"
#include "framework/analytics/ProjectStarterData.h"
#include "framework/core/SaveData/JsonSerializer.h"
#include "framework/core/SaveData/SaveDataManager.h"
#include "tools/collector/RecordStream.h"

using ZBAnalytics::Analytics::AnalyticProviderLocalStorage;
using ZBCore::SaveData::SaveDataManager;
using ZBCore::SaveData::SubKey;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool s_quiet = [] {
        engine::Log::SetConsoleLevel(engine::LogLevel::None);
        return true;
    }();
    (void)s_quiet;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t i = 0; i <= input.size(); ++i) {
        if (i == input.size() || input[i] == '\x1e') {
            pieces.emplace_back(input.substr(start, i - start));
            start = i + 1;
        }
    }

    engine::Prefs::Close();
    engine::Prefs::DeleteAll();
    SaveDataManager store;
    store.Initialise(nullptr);
    // The count as the piece's number, any value (negative and huge included), capped to keep runs short.
    const int32_t count = static_cast<int32_t>(std::strtol(pieces[0].c_str(), nullptr, 10));
    store.SetInt("item_count", {}, count);
    for (size_t i = 1; i < pieces.size(); ++i) {
        store.SetString("item_json", SubKey{std::to_string(i - 1)}, pieces[i]);
    }
    AnalyticProviderLocalStorage storage(&store);
    storage.Initialise();
    if (storage.Count() > 4096) {
        return 0;
    }
    const auto events = storage.GetAllEvents(false);
    for (const auto& event : events) {
        if (event.Empty()) {
            std::abort(); // only maps with members are records
        }
    }
    const std::vector<std::string> texts = storage.PeekTexts(storage.Count());
    std::string body;
    for (const std::string& text : texts) {
        const std::optional<std::string> record = AnalyticProviderLocalStorage::RecordText(text);
        if (record.has_value() != AnalyticProviderLocalStorage::IsRecordText(text)) {
            std::abort();
        }
        if (record) {
            body += *record;
        }
    }
    // What the poster would send reaches the collector as it was read.
    const std::string encoded = engine::net::FormEncode(body);
    const std::optional<std::string> decoded = engine::net::FormDecode(encoded);
    if (!decoded || *decoded != body) {
        std::abort();
    }
    // Every record the poster would send is one the collector takes as well-formed JSON.
    const collector::SplitResult split = collector::SplitRecords(*decoded);
    if (!split.error.empty()) {
        std::abort();
    }
    storage.RemoveFirst(storage.Count() / 2);
    storage.GetAllEventsFromStorage(true);
    if (storage.Count() != 0 || store.GetInt("item_count", {}, -1) != 0) {
        std::abort();
    }

    const std::string& answer = pieces.back();
    const ZBAnalytics::Analytics::ProjectStarterData type;
    (void)type.CreateFromJSON(answer);
    (void)engine::net::FormDecode(answer);
    collector::SplitRecords(answer);
    return 0;
}
