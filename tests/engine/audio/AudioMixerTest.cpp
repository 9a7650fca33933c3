/*
 * Checks the mixer as a plain value, without an audio device: its volume tree, decibel conversion,
 * timed snapshots and loading from JSON. Groups are numbered in the order they are added, and a
 * group's effective gain is the product of the volumes from the root down to it. Snapshot
 * transitions move only when a test calls Update, except those of zero time. The loading tests
 * expect bad input to give an empty result and a logged error that names the file.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AudioTestUtil.h"
#include "engine/audio/AudioMixer.h"

using engine::AudioMixer;

namespace {

// Master → Music, SFX; SFX → UI: a tree one level deeper than the game's.
AudioMixer Tree() {
    // The order of adding fixes the ids the tests rely on: Master 0, Music 1, SFX 2, UI 3. A
    // parent has to come first, because its id is needed to add the child.
    AudioMixer mixer;
    const int master = mixer.AddGroup("Master", AudioMixer::NO_GROUP, 0.8f);
    mixer.AddGroup("Music", master, 0.5f);
    const int sfx = mixer.AddGroup("SFX", master, 0.25f);
    mixer.AddGroup("UI", sfx, 0.5f);
    return mixer;
}

} // namespace

TEST(EngineAudioMixer, EffectiveGainIsTheProductAlongThePath) {
    const AudioMixer mixer = Tree();
    const struct {
        const char* group;
        // UI, for example, is 0.5 of SFX at 0.25 of Master at 0.8, which makes 0.1.
        float gain;
    } cases[] = {{"Master", 0.8f}, {"Music", 0.4f}, {"SFX", 0.2f}, {"UI", 0.1f}};
    // The list is indexed by group id and must agree with asking for each group on its own.
    const std::vector<float> all = mixer.EffectiveGains();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        const int group = mixer.FindGroup(c.group);
        ASSERT_NE(group, AudioMixer::NO_GROUP);
        EXPECT_FLOAT_EQ(mixer.EffectiveGain(group), c.gain);
        EXPECT_FLOAT_EQ(all[static_cast<size_t>(group)], c.gain);
    }
    EXPECT_EQ(mixer.GroupPath(mixer.FindGroup("UI")), "Master/SFX/UI");
    EXPECT_EQ(mixer.FindMatchingGroups(""), (std::vector<int>{0, 1, 2, 3}));
    // A match takes in the groups below it: UI is found too, as its path is Master/SFX/UI.
    EXPECT_EQ(mixer.FindMatchingGroups("SFX"), (std::vector<int>{2, 3}));
    // Sound that belongs to no group passes unscaled.
    EXPECT_FLOAT_EQ(mixer.EffectiveGain(AudioMixer::NO_GROUP), 1.0f);
}

TEST(EngineAudioMixer, DecibelConversions) {
    // The rule is gain = 10^(dB/20), so -20 dB is 0.1. At -80 dB that would give 0.0001, but the
    // mixer treats this level as silence and returns 0; the tolerance of 1e-5 is tight enough to
    // tell the two apart.
    const struct {
        float db;
        float gain;
    } cases[] = {{0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {20.0f, 10.0f}, {-80.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.db);
        EXPECT_NEAR(AudioMixer::DbToLinear(c.db), c.gain, 1e-5f);
        EXPECT_NEAR(AudioMixer::LinearToDb(c.gain), c.db, 1e-3f);
    }
    // Outside the range both directions clamp: anything below the floor is exactly 0, a negative
    // gain reads as the floor, and 60 dB, which would be 1000, stops at the maximum gain.
    EXPECT_EQ(AudioMixer::DbToLinear(-200.0f), 0.0f);
    EXPECT_EQ(AudioMixer::LinearToDb(-1.0f), AudioMixer::SILENCE_DB);
    EXPECT_EQ(AudioMixer::DbToLinear(60.0f), AudioMixer::MAX_GAIN);
}

TEST(EngineAudioMixer, SnapshotTransitionRunsOverItsTime) {
    AudioMixer mixer = Tree();
    const int music = mixer.FindGroup("Music");
    const int sfx = mixer.FindGroup("SFX");
    ASSERT_TRUE(mixer.AddSnapshot({"Quiet", {{music, 0.0f}, {sfx, 1.0f}}}));

    ASSERT_TRUE(mixer.TransitionTo("Quiet", 2.0f));
    // The target snapshot counts as current from the start of the transition, not from its end.
    EXPECT_EQ(mixer.CurrentSnapshot(), "Quiet");
    EXPECT_FLOAT_EQ(mixer.Volume(music), 0.5f) << "nothing moves before the first update";
    // Eight updates of 0.125 s make 1 s of the 2 s. SFX goes from 0.25 to 1, so halfway it stands
    // at 0.25 + 0.375 = 0.625.
    for (int i = 0; i < 8; ++i) {
        mixer.Update(0.125f);
    }
    EXPECT_NEAR(mixer.Volume(music), 0.25f, 1e-6f) << "halfway in gain after half the time";
    EXPECT_NEAR(mixer.Volume(sfx), 0.625f, 1e-6f);
    EXPECT_TRUE(mixer.InTransition());
    for (int i = 0; i < 8; ++i) {
        mixer.Update(0.125f);
    }
    // Compared exactly, since a finished transition has to land on the snapshot's own values with
    // no rounding left over.
    EXPECT_EQ(mixer.Volume(music), 0.0f);
    EXPECT_EQ(mixer.Volume(sfx), 1.0f);
    EXPECT_FALSE(mixer.InTransition());
    EXPECT_FLOAT_EQ(mixer.Volume(mixer.FindGroup("Master")), 0.8f)
        << "a group the snapshot leaves out keeps its volume";

    // Zero time applies before TransitionTo returns; an unknown name changes nothing.
    ASSERT_TRUE(mixer.AddSnapshot({"Loud", {{music, 1.0f}}}));
    EXPECT_TRUE(mixer.TransitionTo("Loud", 0.0f));
    EXPECT_EQ(mixer.Volume(music), 1.0f);
    audiotest::ErrorCapture errors;
    EXPECT_FALSE(mixer.TransitionTo("Nope", 1.0f));
    EXPECT_TRUE(errors.Contains("Nope"));
    EXPECT_EQ(mixer.CurrentSnapshot(), "Loud");
}

TEST(EngineAudioMixer, ANewTransitionStartsWhereTheLastOneGotTo) {
    AudioMixer mixer = Tree();
    const int music = mixer.FindGroup("Music");
    mixer.AddSnapshot({"Off", {{music, 0.0f}}});
    mixer.AddSnapshot({"On", {{music, 1.0f}}});
    mixer.TransitionTo("Off", 1.0f);
    mixer.Update(0.5f); // 0.25
    mixer.TransitionTo("On", 1.0f);
    mixer.Update(0.5f);
    // Music had come down from 0.5 to 0.25, and half of the way from there to 1 is 0.625. Starting
    // again from the original 0.5 would give 0.75, and from the unreached 0 it would give 0.5.
    EXPECT_NEAR(mixer.Volume(music), 0.625f, 1e-6f);
}

TEST(EngineAudioMixer, GameMixerHasTheChannelGroupsAndFourSnapshots) {
    // Reads the game's own mixer file, so renaming or reordering its groups breaks the fixed ids 0
    // to 2 used below.
    const auto mixer = AudioMixer::Load(audiotest::ContentPath("resources/Audio/Mixer.json"));
    ASSERT_TRUE(mixer.has_value());
    ASSERT_EQ(mixer->GroupCount(), 3);
    EXPECT_EQ(mixer->Group(0).name, "Master");
    EXPECT_EQ(mixer->Group(1).name, "Music");
    EXPECT_EQ(mixer->Group(2).name, "SFX");
    EXPECT_EQ(mixer->CurrentSnapshot(), "All");

    // Which of music and effects each snapshot lets through.
    const struct {
        const char* snapshot;
        bool music;
        bool sfx;
    } cases[] = {{"All", true, true}, {"Music", true, false}, {"SFX", false, true}, {"None", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.snapshot);
        // Each case works on a fresh copy, so none starts from the volumes the previous snapshot
        // left.
        AudioMixer m = *mixer;
        ASSERT_TRUE(m.TransitionTo(c.snapshot, 0.0f));
        EXPECT_EQ(m.EffectiveGain(1) > 0.0f, c.music);
        EXPECT_EQ(m.EffectiveGain(2) > 0.0f, c.sfx);
        // Even "None" silences the two child groups and leaves Master itself open.
        EXPECT_GT(m.EffectiveGain(0), 0.0f);
    }
}

TEST(EngineAudioMixer, BadMixerRecordsAreLoggedAndRejected) {
    // Most messages hold the path of the offending value inside the JSON. A parent has to be
    // listed before its child, so Music under Master is refused when Master only comes second.
    const struct {
        const char* json;
        const char* message; // part of the logged error
    } cases[] = {
        {R"([])", "expected an object"},
        {R"({"groups": []})", "/groups"},
        {R"({"groups": [{"name": "Master"}], "colour": 1})", "/colour: unknown key"},
        {R"({"groups": [{"name": "Master", "volume": 1}]})", "/groups/0/volume: unknown key"},
        {R"({"groups": [{"name": "Music", "parent": "Master"}, {"name": "Master"}]})", "/groups/0/parent"},
        {R"({"groups": [{"name": "Master"}, {"name": "Master"}]})", "duplicate group"},
        {R"({"groups": [{"name": "Master", "volumeDb": "loud"}]})", "/groups/0/volumeDb"},
        {R"({"groups": [{"name": "Master"}], "snapshots": [{"name": "A", "volumesDb": {"Drums": 0}}]})",
         "/snapshots/0/volumesDb/Drums: unknown group"},
        {R"({"groups": [{"name": "Master"}], "snapshots": [{"name": "A", "volumesDb": {}}], "startSnapshot": "B"})",
         "/startSnapshot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        audiotest::ErrorCapture errors;
        EXPECT_FALSE(AudioMixer::FromJson(nlohmann::json::parse(c.json), "Test.json").has_value());
        // One bad record gives one message, not a chain of follow-up errors. The ASSERT also
        // guards the Messages()[0] below.
        ASSERT_EQ(errors.Messages().size(), 1u);
        EXPECT_TRUE(errors.Contains("Test.json"));
        EXPECT_TRUE(errors.Contains(c.message)) << errors.Messages()[0];
    }
    audiotest::ErrorCapture errors;
    EXPECT_FALSE(AudioMixer::Load(audiotest::ContentPath("resources/Audio/NoSuchMixer.json")).has_value());
    EXPECT_TRUE(errors.Contains("NoSuchMixer.json"));
}
