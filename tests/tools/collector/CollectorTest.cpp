// The local collector: reading the poster's bodies, and the tool itself taking posts on 127.0.0.1.

#include <gtest/gtest.h>

#include <httplib.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <regex>

#include <fmt/format.h>

#include "engine/net/FormEncoding.h"
#include "framework/analytics/FirehoseProvider.h"
#include "tests/common/GameProcess.h"
#include "tests/common/SpawnedProcess.h"
#include "tools/collector/RecordStream.h"

namespace fs = std::filesystem;

namespace {

// Checks how posted bodies are cut into JSON records, first with the splitting function alone and
// then through the running tool. The second test starts the collector as a separate process,
// learns its port from its output, posts one good and one broken body, and stops it with a signal.
// The output file and the console text are compared only after the process has exited.
TEST(CollectorRecordStream, SplitsBackToBackObjects) {
    struct Case {
        std::string text;
        std::vector<std::string> records;
        // False does not mean an empty result: whole objects ahead of the bad part stay in
        // records, so {"a":1}x gives one record and an error.
        bool ok;
    };
    // The first two rows hold braces and an escaped quote inside strings, where plain brace
    // counting would cut a record in the wrong place.
    const std::vector<Case> cases = {
        {R"({"a":1}{"b":"}{"}{"c":{"d":[1,{}]}})", {R"({"a":1})", R"({"b":"}{"})", R"({"c":{"d":[1,{}]}})"}, true},
        {R"({"q":"a\"}b"} {"n":2})", {R"({"q":"a\"}b"})", R"({"n":2})"}, true},
        {"", {}, true},
        {R"({"a":1}x)", {R"({"a":1})"}, false},
        {R"({"a":1}{"b":)", {R"({"a":1})"}, false},
        {R"([1,2])", {}, false},
        {R"({"a":1,})", {}, false},
    };
    for (const Case& c : cases) {
        const collector::SplitResult result = collector::SplitRecords(c.text);
        EXPECT_EQ(result.records, c.records) << c.text;
        EXPECT_EQ(result.error.empty(), c.ok) << c.text << ": " << result.error;
    }
}

TEST(CollectorTool, KeepsEveryRecordOfAGoodPostAndRefusesABadOneWhole) {
    const fs::path dir = fs::temp_directory_path() / fmt::format("patrolday-collector-{}", ::getpid());
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path out = dir / "records.jsonl";
    testing_common::SpawnedProcess tool;
    // Port 0 lets the system pick a free port, so the real number has to be read back from the
    // tool's output.
    ASSERT_TRUE(tool.Start(PATROLDAY_COLLECTOR, {"--port", "0", "--out", out.string()}));
    ASSERT_TRUE(tool.WaitForOutput("appending records to")) << tool.output();
    std::smatch port;
    // The match keeps iterators into this string, so it needs a name and must outlive port.
    const std::string startLine = tool.output();
    ASSERT_TRUE(std::regex_search(startLine, port, std::regex(R"(127\.0\.0\.1:(\d+))"))) << startLine;

    httplib::Client client("127.0.0.1", std::stoi(port[1]));
    using ZBAnalytics::Analytics::FirehoseProvider;
    const std::string good = R"({"event_info_type":"game_item", "game_item_type":"hat", "game_item_value":1})"
                             R"({"event_info_type":"progression", "app_action_type":"speed"})";
    auto response = client.Post("/collect", engine::net::FormEncode(good), FirehoseProvider::CONTENT_TYPE);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    // The first object is complete, yet it must not reach the file either; the exact comparison
    // below would show it.
    response =
        client.Post("/collect", engine::net::FormEncode(R"({"ok":1}{"broken":)"), FirehoseProvider::CONTENT_TYPE);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 400);
    ASSERT_TRUE(tool.WaitForOutput("refused a post")) << tool.output();
    tool.Signal(SIGTERM);
    // The file is read after the exit, when the tool can no longer be writing to it.
    EXPECT_EQ(tool.Wait(), 0);

    const std::string lines = testing_common::ReadFile(out);
    EXPECT_EQ(lines, R"({"event_info_type":"game_item", "game_item_type":"hat", "game_item_value":1})"
                     "\n"
                     R"({"event_info_type":"progression", "app_action_type":"speed"})"
                     "\n");
    // Numbers count records, not posts: one post yields #1 and #2.
    EXPECT_NE(tool.output().find("#1 game_item game_item_type=hat game_item_value=1"), std::string::npos)
        << tool.output();
    EXPECT_NE(tool.output().find("#2 progression app_action_type=speed"), std::string::npos);
    EXPECT_NE(tool.output().find("stopped after 2 records"), std::string::npos);
    fs::remove_all(dir);
}

} // namespace
