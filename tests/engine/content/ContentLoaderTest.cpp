/*
 * Runs the content loader on real JSON files in a temporary folder. The fixture points Resources
 * at that folder, tests write records, templates or scenes into it, and then load them through
 * Resources or through the world. Successful loads are checked by value, by the links between
 * objects and by the order of lifecycle hooks in a shared journal. Failing ones must produce a
 * message that names the file and the place in it, and must leave no objects behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/Reflect.h"
#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TestComponents.h"
#include "tests/common/TestWorld.h"

namespace fs = std::filesystem;
using testing_common::Holder;
using testing_common::LifecycleRecorder;

namespace {

enum class Mood : int32_t { CALM = 0, ANGRY = 1 };

// A plain value nested inside a record: Reflect is enough for it to load from a JSON object, with
// no registration of its own.
struct Line {
    std::string text;
    int weight = 0;
    static void Reflect(auto& t) { t.Field("text", &Line::text).Field("weight", &Line::weight); }
};

// Covers one field of each kind the first test loads: number, list of strings, enum, record
// reference, list of structs and template reference.
class Tuning : public engine::Record {
public:
    static void Reflect(auto& t) {
        t.Field("speed", &Tuning::speed)
            .Field("names", &Tuning::names)
            .Field("mood", &Tuning::mood)
            .Field("next", &Tuning::next)
            .Field("lines", &Tuning::lines)
            .Field("car", &Tuning::car);
    }
    float speed = 2.0f;
    std::vector<std::string> names;
    Mood mood = Mood::CALM;
    // JSON gives this as a resource path. It is a plain pointer to the other record, which this
    // one does not own.
    const Tuning* next = nullptr;
    std::vector<Line> lines;
    engine::TemplateRef car;
};

}  // namespace

// Maps the strings accepted in JSON to enum values; the loader test relies on "ANGRY" being found
// here.
template <>
struct engine::EnumNames<Mood> {
    static std::vector<std::pair<const char*, Mood>> Get() { return {{"CALM", Mood::CALM}, {"ANGRY", Mood::ANGRY}}; }
};

class ContentLoader : public testing_common::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The name must match the "type" written in the test files, or the loader could not tell
        // which record to build.
        engine::RegisterRecord<Tuning>("Test::Tuning");
        // The journal is static and outlives a test, so lines from an earlier one have to be
        // dropped.
        LifecycleRecorder::Journal().clear();
        // Process id and test name keep the folders of tests running in parallel apart.
        m_root = fs::temp_directory_path() / ("patrolday-content-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        fs::create_directories(m_root / "resources");
        fs::create_directories(m_root / "scenes");
        // Records cached under the same path by an earlier test must go before the new root is
        // used, since several tests reuse names such as Config/Main.
        engine::Resources::Clear();
        engine::Resources::SetContentRoot(m_root);
        engine::Resources::InstallSceneSource(world());
    }
    // The world goes first, so its objects end while the loaded records and templates still exist.
    // The files are deleted last.
    void TearDown() override {
        TestWorld::TearDown();
        engine::Resources::Clear();
        fs::remove_all(m_root);
    }
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((m_root / relative).parent_path());
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before a loader reads it.
        std::ofstream(m_root / relative) << text;
    }
    fs::path m_root;
};

TEST_F(ContentLoader, RecordsLoadWithNestedValuesReferencesAndTemplates) {
    Write("resources/Config/Main.json", R"({"type": "Test::Tuning", "fields": {
        "speed": 3.5, "names": ["a", "b"], "mood": "ANGRY", "next": "Config/Other",
        "lines": [{"text": "Speeding", "weight": 2}], "car": "Prefabs/Car"}})");
    // Main and Other name each other. The loader has to hand out the record it already began
    // instead of loading it again, or the cycle would not end; the check on next->next relies on
    // this.
    Write("resources/Config/Other.json", R"({"type": "Test::Tuning", "fields": {"next": "Config/Main"}})");
    Write("resources/Prefabs/Car.json", R"({"template": {"name": "Car", "tag": "AICar",
        "components": [{"type": "Test::LifecycleRecorder", "fields": {"label": "car"}}]}})");
    const Tuning* main = engine::Resources::Load<Tuning>("Config/Main");
    ASSERT_NE(main, nullptr);
    EXPECT_FLOAT_EQ(main->speed, 3.5f);
    EXPECT_EQ(main->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(main->mood, Mood::ANGRY);
    ASSERT_NE(main->next, nullptr);
    EXPECT_EQ(main->next->next, main);  // records may refer to each other
    ASSERT_EQ(main->lines.size(), 1u);
    EXPECT_EQ(main->lines[0].text, "Speeding");
    ASSERT_TRUE(main->car);
    EXPECT_EQ(main->car->tag(), "AICar");
    // Templates never wake; their copies do.
    EXPECT_TRUE(LifecycleRecorder::Journal().empty());
    // Awake and OnEnable run within this call, as no frame is stepped before the journal is read.
    world().Instantiate(*main->car.get());
    EXPECT_EQ(LifecycleRecorder::Journal(), (std::vector<std::string>{"car:Awake", "car:OnEnable"}));
    EXPECT_EQ(engine::Resources::LoadAll<Tuning>("Config").size(), 2u);
}

TEST_F(ContentLoader, SceneObjectsReferenceEachOtherByLocalId) {
    // Both references in A point forward in the file, one to an object and one to a component deep
    // inside B, so they can be resolved only once the whole scene is built.
    Write("scenes/Road.json", R"({"objects": [
        {"name": "A", "id": 1, "components": [{"type": "Test::Holder", "fields": {"target": {"ref": 2}, "recorder": {"ref": 3}}}]},
        {"name": "B", "id": 2, "position": [1, 2, 3], "active": false, "children": [
            {"name": "C", "components": [{"type": "Test::LifecycleRecorder", "id": 3, "fields": {"label": "c"}}]}]}]})");
    auto op = world().LoadSceneAsync("Road");
    EXPECT_EQ(world().FindByPath("A"), nullptr);  // built next frame
    Frames(1);
    EXPECT_TRUE(op->isDone());
    engine::GameObject* a = world().FindByPath("A");
    ASSERT_NE(a, nullptr);
    Holder* holder = a->GetComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(holder->target);
    EXPECT_EQ(holder->target->name(), "B");
    EXPECT_EQ(holder->target->transform().position(), glm::vec3(1, 2, 3));
    ASSERT_TRUE(holder->recorder);
    EXPECT_EQ(holder->recorder->label, "c");
    EXPECT_TRUE(LifecycleRecorder::Journal().empty());  // C sits under an inactive parent
    // Activating the parent wakes the component on its child at once, with Awake before OnEnable.
    holder->target->SetActive(true);
    EXPECT_EQ(LifecycleRecorder::Journal(), (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
}

struct BadContentCase {
    const char* label;
    const char* scene;
    const char* expected;  // part of the error message
};

// Runs the same test body once per case, on top of the folder and world set up by ContentLoader.
class ContentLoaderErrors : public ContentLoader, public ::testing::WithParamInterface<BadContentCase> {};

TEST_P(ContentLoaderErrors, NameTheFileThePathAndWhatWasExpected) {
    Write("scenes/Bad.json", GetParam().scene);
    testing_common::LogCapture log;
    std::string error;
    EXPECT_EQ(world().LoadSceneNow("Bad", error), nullptr);
    EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
    // Several cases name a valid object "A" before the faulty part. A failed load must not leave
    // it half built in the world.
    EXPECT_EQ(world().FindByPath("A"), nullptr);
}

// The expected text is searched as a part of the message, so a case may give the full path, such
// as objects[0].colour, or just its tail. The label becomes part of the test name, where
// GoogleTest accepts only letters, digits and underscores, and it must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentLoaderErrors,
    ::testing::Values(
        BadContentCase{"malformed", R"({"objects": [)", "malformed JSON"},
        BadContentCase{"unknownComponent", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                       "objects[0].components[0].type: unknown component 'Nope'"},
        BadContentCase{
            "unknownField",
            R"({"objects": [{"name": "A", "components": [{"type": "Test::Holder", "fields": {"cnt": 1}}]}]})",
            "objects[0].components[0].fields.cnt: unknown field"},
        BadContentCase{
            "wrongType",
            R"({"objects": [{"name": "A", "components": [{"type": "Test::Holder", "fields": {"count": "x"}}]}]})",
            "fields.count: expected integer"},
        BadContentCase{
            "dangling",
            R"({"objects": [{"name": "A", "components": [{"type": "Test::Holder", "fields": {"target": {"ref": 9}}}]}]})",
            "fields.target: dangling reference"},
        BadContentCase{"unknownKey", R"({"objects": [{"name": "A", "colour": 1}]})", "objects[0].colour: unknown key"},
        BadContentCase{"missingTemplate", R"({"objects": [{"template": "Prefabs/Nope"}]})", "cannot open file"},
        BadContentCase{"escapingPath", R"({"objects": [{"template": "../secret"}]})", "invalid resource path"},
        BadContentCase{"folderPath", R"({"objects": [{"template": "Prefabs/"}]})", "invalid resource path"}),
    [](const ::testing::TestParamInfo<BadContentCase>& info) { return info.param.label; });

TEST_F(ContentLoader, MissingSceneIsAnErrorAndAsyncLoadLogsIt) {
    testing_common::LogCapture log;
    auto op = world().LoadSceneAsync("Nowhere");
    Frames(1);
    // A failed load still counts as finished, so code waiting for isDone does not wait forever;
    // the failure is reported through the log.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(log.HasContaining("scene 'Nowhere' not found", engine::LogLevel::Error));
    EXPECT_FALSE(world().IsSceneLoadable("Nowhere"));
}

TEST_F(ContentLoader, ValidateFindsABrokenRecordBeforeTheGameStarts) {
    // JSON true must be refused for a float, not turned into 1. No Load is called, so Validate has
    // to find and read the file by itself.
    Write("resources/Config/Main.json", R"({"type": "Test::Tuning", "fields": {"speed": true}})");
    std::string error;
    EXPECT_FALSE(engine::Resources::Validate(error));
    EXPECT_NE(error.find("Main.json: fields.speed: expected number"), std::string::npos) << error;
}
