/*
 * Checks animation clips from the bottom up: sampling keys, mapping state time to clip time,
 * parsing property names, and loading clip and controller files. The first tests build clips in
 * code and need no content folder. The loading tests write JSON into the fixture's scratch folder,
 * read it back through AnimationAssets and look at either the resulting object or the error text.
 * Property names that point at the probe component resolve only after its types are registered,
 * which the fixture does for the loading tests and the others do themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationAssets.h"
#include "engine/content/Resources.h"
#include "tests/engine/anim/AnimTestSupport.h"

using engine::AnimationInterpolation;

namespace {

// One row of the sampling table: keys are pairs of time and value for a track of a single float,
// and label identifies the row when it fails.
struct SampleCase {
    const char* label;
    AnimationInterpolation interpolation;
    std::vector<std::pair<float, float>> keys;
    float time;
    float expected;
};

} // namespace

TEST(EngineAnimClip, SamplesKeysByInterpolation) {
    anim_test::RegisterTypes();
    // Linear at 1.5 between 10 and 4 is halfway, so 7. Outside the keys the nearest key's value
    // holds, with no extrapolation. Step keeps the earlier value right up to the next key's time
    // and changes exactly on it. The ease follows t * t * (3 - 2t): at 0.25 that is 0.0625 * 2.5 =
    // 0.15625, so 1.5625 of 10, where linear would give 2.5.
    const std::vector<SampleCase> cases = {
        {"linear between keys", AnimationInterpolation::Linear, {{0, 0}, {1, 10}}, 0.25f, 2.5f},
        {"linear before the first key", AnimationInterpolation::Linear, {{0.5f, 3}, {1, 10}}, 0.1f, 3.0f},
        {"linear after the last key", AnimationInterpolation::Linear, {{0, 0}, {1, 10}}, 1.5f, 10.0f},
        {"linear in a later segment", AnimationInterpolation::Linear, {{0, 0}, {1, 10}, {2, 4}}, 1.5f, 7.0f},
        {"linear on a key", AnimationInterpolation::Linear, {{0, 0}, {1, 10}, {2, 4}}, 1.0f, 10.0f},
        {"step holds the earlier key", AnimationInterpolation::Step, {{0, 0}, {1, 10}}, 0.99f, 0.0f},
        {"step takes the key at its time", AnimationInterpolation::Step, {{0, 0}, {1, 10}}, 1.0f, 10.0f},
        {"ease in-out is symmetric at the middle", AnimationInterpolation::EaseInOut, {{0, 0}, {1, 10}}, 0.5f, 5.0f},
        {"ease in-out starts slow", AnimationInterpolation::EaseInOut, {{0, 0}, {1, 10}}, 0.25f, 1.5625f},
        {"single key everywhere", AnimationInterpolation::Linear, {{0.3f, 7}}, 0.0f, 7.0f},
    };
    for (const auto& c : cases) {
        // Two seconds covers the latest key time in the table. A new clip per row keeps the keys
        // of one case out of the next.
        auto clip = anim_test::Clip("c", 2.0f);
        auto& track = anim_test::Track(*clip, "", "Test::AnimProbe.m_value", c.interpolation);
        for (const auto& [t, v] : c.keys) {
            track.AddKey(t, {v});
        }
        // No row expects -1, so a Sample that wrote nothing would fail instead of passing by
        // chance.
        float out = -1.0f;
        track.Sample(c.time, &out);
        EXPECT_FLOAT_EQ(out, c.expected) << c.label;
    }
}

TEST(EngineAnimClip, SamplesEveryChannelOfAVector) {
    anim_test::RegisterTypes();
    auto clip = anim_test::Clip("c", 1.0f);
    auto& track = anim_test::Track(*clip, "", "localPosition");
    track.AddKey(0.0f, {0, 10, -4});
    track.AddKey(1.0f, {2, 20, 4});
    // Needs room for one float per channel, and localPosition has three.
    float out[3];
    // Halfway, each channel is blended separately: 0 to 2 gives 1, 10 to 20 gives 15, and -4 to 4
    // gives 0.
    track.Sample(0.5f, out);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[1], 15.0f);
    EXPECT_FLOAT_EQ(out[2], 0.0f);
}

TEST(EngineAnimClip, ClipTimeWrapsWhenLoopingAndClampsOtherwise) {
    auto clip = anim_test::Clip("c", 2.0f);
    struct Case {
        double stateTime;
        bool loop;
        float expected;
    };
    // Without looping, times past the end stay at the length of 2. With looping, 2.5 wraps to 0.5,
    // and 4.0, an exact multiple of the length, gives 0 and not 2. A negative time gives 0 even
    // when looping; it does not wrap backwards to 1.
    for (const Case& c : std::vector<Case>{{0.5, false, 0.5f},
                                           {2.5, false, 2.0f},
                                           {9.0, false, 2.0f},
                                           {2.5, true, 0.5f},
                                           {4.0, true, 0.0f},
                                           {-1.0, true, 0.0f}}) {
        EXPECT_FLOAT_EQ(clip->ClipTime(c.stateTime, c.loop), c.expected) << c.stateTime << " loop " << c.loop;
    }
    // A looping clip of length zero has nothing to wrap by, since a remainder by zero would be
    // NaN, so each time must map to 0.
    auto pose = anim_test::Clip("pose", 0.0f, true);
    EXPECT_FLOAT_EQ(pose->ClipTime(3.0, true), 0.0f);
}

TEST(EngineAnimClip, PropertiesNameTransformChannelsOrAnimatableFields) {
    anim_test::RegisterTypes();
    struct Case {
        const char* text;
        bool ok;
        int floats;
        const char* error;
    };
    // The count is the number of floats a key has to supply: one for a flag or for active, two for
    // a vec2, four for a colour, and three for localRotation. The refused names fail at different
    // stages: "position" is no known channel, a name ending in the dot has no field part, and
    // m_label is a real field whose string type cannot be animated.
    for (const Case& c : std::vector<Case>{
             {"localPosition", true, 3, ""},
             {"localRotation", true, 3, ""},
             {"localScale", true, 3, ""},
             {"active", true, 1, ""},
             {"Test::AnimProbe.m_value", true, 1, ""},
             {"Test::AnimProbe.m_flag", true, 1, ""},
             {"Test::AnimProbe.m_offset", true, 2, ""},
             {"Test::AnimProbe.m_tint", true, 4, ""},
             {"position", false, 0, "unknown property 'position'"},
             {"Test::AnimProbe.", false, 0, "unknown property"},
             {"Nope::Thing.m_x", false, 0, "unknown component type 'Nope::Thing'"},
             {"Test::AnimProbe.m_missing", false, 0, "component Test::AnimProbe has no field 'm_missing'"},
             {"Test::AnimProbe.m_label", false, 0, "cannot be animated"},
         }) {
        engine::AnimatedProperty p;
        std::string error;
        EXPECT_EQ(engine::AnimatedProperty::Parse(c.text, p, error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(p.floatCount, c.floats) << c.text;
        } else {
            // Only part of the message is compared, so the wording around it may change without
            // breaking the row.
            EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " → " << error;
        }
    }
}

// Adds nothing to the fixture but a name, which groups the tests that need its scratch folder and
// registered types.
class EngineAnimLoading : public anim_test::AnimFixture {};

TEST_F(EngineAnimLoading, ReadsAClipFile) {
    // The second track has no path and the events are listed out of time order. The checks below
    // expect an empty path for the one and 0.1 before 0.5 for the other.
    WriteResource("Animations/Test/Show", R"({"animationClip": {
        "length": 0.5, "loop": true,
        "tracks": [
            {"path": "Panel", "property": "localScale", "interpolation": "easeInOut",
             "keys": [{"t": 0, "v": [0, 0, 1]}, {"t": 0.5, "v": [1, 1, 1]}]},
            {"property": "Test::AnimProbe.m_tint", "interpolation": "step",
             "keys": [{"t": 0, "v": [1, 0, 0, 1]}]}
        ],
        "events": [{"t": 0.5, "function": "Say", "argument": "end"}, {"t": 0.1, "function": "Ping"}]
    }})");
    std::string error;
    auto clip = engine::AnimationAssets::LoadClip("Animations/Test/Show", error);
    // Stops the test on a failed load, as the lines below dereference the clip; the streamed error
    // says why it failed.
    ASSERT_NE(clip, nullptr) << error;
    // The file holds no name, so the clip takes the resource path it was loaded by.
    EXPECT_EQ(clip->name, "Animations/Test/Show");
    EXPECT_FLOAT_EQ(clip->length, 0.5f);
    EXPECT_TRUE(clip->loop);
    ASSERT_EQ(clip->tracks.size(), 2u);
    EXPECT_EQ(clip->tracks[0].path, "Panel");
    EXPECT_EQ(clip->tracks[0].interpolation, AnimationInterpolation::EaseInOut);
    EXPECT_EQ(clip->tracks[1].path, "");
    EXPECT_EQ(clip->tracks[1].property.floatCount, 4);
    ASSERT_EQ(clip->events.size(), 2u);
    EXPECT_EQ(clip->events[0].function, "Ping"); // sorted by time
    EXPECT_EQ(clip->events[1].argument, "end");
    // This compares pointers, so the second load must return the very same clip and not an equal
    // copy.
    EXPECT_EQ(engine::AnimationAssets::LoadClip("Animations/Test/Show", error), clip); // cached
}

TEST_F(EngineAnimLoading, ReadsAControllerAndItsClips) {
    // Length is the one key this clip has, which shows that loop, tracks and events may all be
    // left out.
    WriteResource("Animations/Test/Intro", R"({"animationClip": {"length": 1}})");
    WriteResource("Animations/Test/Popup", R"({"animatorController": {"layers": [
        {"default": "Intro", "states": [
            {"name": "Intro", "clip": "Animations/Test/Intro", "next": "Idle", "speed": 2},
            {"name": "Idle", "clip": null, "loop": true}
        ]},
        {"name": "Glow", "states": [{"name": "Pulse"}]}
    ]}})");
    std::string error;
    auto controller = engine::AnimationAssets::LoadController("Animations/Test/Popup", error);
    ASSERT_NE(controller, nullptr) << error;
    ASSERT_EQ(controller->layers.size(), 2u);
    const auto& base = controller->layers[0];
    // The first layer has no name in the file and gets this one. The full path hash checked below
    // is built on it, as "Base Layer.Intro".
    EXPECT_EQ(base.name, "Base Layer");
    EXPECT_EQ(base.defaultIndex, 0);
    // The file names the next state as "Idle"; loading turns that into its position in the layer,
    // 1.
    EXPECT_EQ(base.states[0].nextIndex, 1);
    EXPECT_FLOAT_EQ(base.states[0].speed, 2.0f);
    // Loading the clip directly must give the pointer the state already holds, so controllers and
    // direct loads share one cache.
    EXPECT_EQ(base.states[0].clip, engine::AnimationAssets::LoadClip("Animations/Test/Intro", error));
    EXPECT_EQ(base.states[0].fullPathHash, engine::Animator::StringToHash("Base Layer.Intro"));
    // Idle has a null clip, so the looping can come only from the state's own loop key.
    EXPECT_TRUE(base.states[1].Loops());
    EXPECT_EQ(controller->layers[1].name, "Glow");
    EXPECT_EQ(controller->layers[1].defaultIndex, 0); // first state when none is named
}

TEST_F(EngineAnimLoading, BadFilesNameTheFileAndTheJsonPath) {
    struct Case {
        const char* label;
        bool controller;
        const char* text;
        const char* expected; // after "<file>: "
    };
    // These two clips serve the "bad clip inside" row. Its first state uses the good one, so the
    // error has to point at states[1] and not simply at the first state.
    WriteResource("Animations/Good", R"({"animationClip": {"length": 1}})");
    WriteResource(
        "Animations/Bad",
        R"({"animationClip": {"length": 1, "tracks": [{"property": "spin", "keys": [{"t": 0, "v": [1]}]}]}})");
    // Each row plants one fault and gives the JSON path and message it must produce, with array
    // positions counted from zero. The bounds are tight: two keys both at 0.5 are refused, so key
    // times must strictly increase, and an event at 1.5 lies outside a clip of length 1. Misspelt
    // keys such as "lenght" are errors and are not skipped. The rows whose text ends in "clip: "
    // check only where the fault is, as what follows comes from loading the clip.
    const std::vector<Case> cases = {
        {"unknown property", false,
         R"({"animationClip": {"length": 1, "tracks": [{"property": "localSkew", "keys": [{"t": 0, "v": [1]}]}]}})",
         "animationClip.tracks[0].property: unknown property 'localSkew'"},
        {"unknown component type", false,
         R"({"animationClip": {"length": 1, "tracks": [{"property": "Nope::Thing.m_x", "keys": [{"t": 0, "v": [1]}]}]}})",
         "animationClip.tracks[0].property: unknown component type 'Nope::Thing'"},
        {"unknown key in the clip", false, R"({"animationClip": {"length": 1, "lenght": 2}})",
         "animationClip.lenght: unknown key"},
        {"unknown key in a key", false,
         R"({"animationClip": {"length": 1, "tracks": [{"property": "active", "keys": [{"t": 0, "v": [1], "x": 1}]}]}})",
         "animationClip.tracks[0].keys[0].x: unknown key"},
        {"unknown key in a track", false,
         R"({"animationClip": {"length": 1, "tracks": [{"property": "active", "curve": 1, "keys": [{"t": 0, "v": [1]}]}]}})",
         "animationClip.tracks[0].curve: unknown key"},
        {"value count", false,
         R"({"animationClip": {"length": 1, "tracks": [{"property": "localScale", "keys": [{"t": 0, "v": [1, 1]}]}]}})",
         "animationClip.tracks[0].keys[0].v: expected an array of 3 number(s) for localScale"},
        {"key order", false,
         R"({"animationClip": {"length": 1, "tracks": [{"property": "active", "keys": [{"t": 0.5, "v": [1]}, {"t": 0.5, "v": [0]}]}]}})",
         "animationClip.tracks[0].keys[1].t: key times must increase"},
        {"key outside the clip", false,
         R"({"animationClip": {"length": 1, "tracks": [{"property": "active", "keys": [{"t": 2, "v": [1]}]}]}})",
         "animationClip.tracks[0].keys[0].t: key time 2 outside the clip"},
        {"no keys", false, R"({"animationClip": {"length": 1, "tracks": [{"property": "active", "keys": []}]}})",
         "animationClip.tracks[0].keys: expected a non-empty array"},
        {"interpolation", false,
         R"({"animationClip": {"length": 1, "tracks": [{"property": "active", "interpolation": "cubic", "keys": [{"t": 0, "v": [1]}]}]}})",
         "animationClip.tracks[0].interpolation: expected one of linear, step, easeInOut"},
        {"event without function", false, R"({"animationClip": {"length": 1, "events": [{"t": 0}]}})",
         "animationClip.events[0].function: missing"},
        {"event time", false, R"({"animationClip": {"length": 1, "events": [{"t": 1.5, "function": "Ping"}]}})",
         "animationClip.events[0].t: event time 1.5 outside the clip"},
        {"missing length", false, R"({"animationClip": {"loop": true}})", "animationClip.length: missing"},
        {"negative length", false, R"({"animationClip": {"length": -1}})",
         "animationClip.length: expected seconds >= 0"},
        {"wrong kind of file", false, R"({"animatorController": {"layers": []}})",
         "(root): expected {\"animationClip\": {...}}"},
        {"malformed", false, R"({"animationClip": {"length": 1,}})", "(root): malformed JSON"},
        {"unknown state key", true, R"({"animatorController": {"layers": [{"states": [{"name": "A", "spede": 1}]}]}})",
         "animatorController.layers[0].states[0].spede: unknown key"},
        {"missing next state", true,
         R"({"animatorController": {"layers": [{"states": [{"name": "A", "next": "Gone"}]}]}})",
         "animatorController.layers[0].states[0].next: no state 'Gone' in the layer"},
        {"missing default state", true,
         R"({"animatorController": {"layers": [{"default": "B", "states": [{"name": "A"}]}]}})",
         "animatorController.layers[0].default: no state 'B' in the layer"},
        {"duplicate state", true, R"({"animatorController": {"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]}})",
         "animatorController.layers[0].states[1].name: duplicate state 'A'"},
        {"missing clip file", true,
         R"({"animatorController": {"layers": [{"states": [{"name": "A", "clip": "Animations/None"}]}]}})",
         "animatorController.layers[0].states[0].clip: "},
        {"bad clip inside", true,
         R"({"animatorController": {"layers": [{"states": [{"name": "A", "clip": "Animations/Good"}, {"name": "B", "clip": "Animations/Bad"}]}]}})",
         "animatorController.layers[0].states[1].clip: "},
        {"no layers", true, R"({"animatorController": {"layers": []}})",
         "animatorController.layers: expected a non-empty array of layers"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A new path for each row means that no result can come from an earlier row's load.
        const std::string path = "Animations/Case" + std::to_string(n++);
        WriteResource(path, c.text);
        // Messages start with the full file name, so it is rebuilt here with forward slashes for
        // the comparison.
        const std::string file = (m_contentRoot / "resources" / (path + ".json")).generic_string();
        std::string error;
        // Both loaders return null on failure. The flag picks one, because a clip file and a
        // controller file have different root keys.
        const bool loaded = c.controller ? engine::AnimationAssets::LoadController(path, error) != nullptr
                                         : engine::AnimationAssets::LoadClip(path, error) != nullptr;
        EXPECT_FALSE(loaded) << c.label;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the file name.
        EXPECT_EQ(error.rfind(file + ": ", 0), 0u) << c.label << " → " << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.label << " → " << error;
    }
}

TEST_F(EngineAnimLoading, ErrorsInsideAControllerNameBothFiles) {
    WriteResource(
        "Animations/Bad",
        R"({"animationClip": {"length": 1, "tracks": [{"property": "spin", "keys": [{"t": 0, "v": [1]}]}]}})");
    WriteResource("Animations/Ctl",
                  R"({"animatorController": {"layers": [{"states": [{"name": "A", "clip": "Animations/Bad"}]}]}})");
    std::string error;
    EXPECT_EQ(engine::AnimationAssets::LoadController("Animations/Ctl", error), nullptr);
    const std::string root = (m_contentRoot / "resources").generic_string();
    // The whole text is compared here, unlike in the table above. The controller's file and JSON
    // path come first, then the clip's own error unchanged, so a reader can follow the fault from
    // the state down to the bad track.
    EXPECT_EQ(error, root + "/Animations/Ctl.json: animatorController.layers[0].states[0].clip: " + root +
                         "/Animations/Bad.json: animationClip.tracks[0].property: unknown property 'spin' (expected "
                         "localPosition, localRotation, localScale, active or <ComponentType>.<field>)");
}

TEST_F(EngineAnimLoading, RefusesPathsOutsideTheContentFolder) {
    std::string error;
    // The four paths cover climbing out with "..", an absolute path, an empty part between two
    // slashes, and no path at all. The message must be about the path itself, so a plain "file not
    // found" would not pass.
    for (const char* path : {"../secret", "/etc/passwd", "Animations//X", ""}) {
        EXPECT_EQ(engine::AnimationAssets::LoadClip(path, error), nullptr) << path;
        EXPECT_NE(error.find("invalid resource path"), std::string::npos) << path << " → " << error;
    }
}
