// The frame's keyboard state and the input script's KEY and TEXT lines.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace {

// Input state is shared by the whole process, so it is reset on entry and again on exit, even when
// an ASSERT leaves the test early. It has to be a named local: a temporary would be destroyed, and
// reset, at once.
struct ResetInput {
    ResetInput() { engine::Input::Reset(); }
    ~ResetInput() { engine::Input::Reset(); }
};

} // namespace

TEST(EngineInput, KeysAndTextLastOneFrameInOrderAndRepeatsAreNoNewPress) {
    ResetInput reset;
    engine::Input::TextInput("ab");
    engine::Input::KeyDown(engine::KeyCode::Backspace);
    engine::Input::KeyDown(engine::KeyCode::Left, true, false, true);
    // Empty text and the Unknown key below leave no stroke, which is why six calls yield only four
    // entries.
    engine::Input::TextInput("");
    engine::Input::KeyDown(engine::KeyCode::Unknown);
    engine::Input::TextInput("é");
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::Backspace)); // not before the frame begins
    // Input collects until a frame begins; this call makes what was collected visible as the new
    // frame's state.
    engine::Input::BeginFrame();
    const auto& strokes = engine::Input::keyStrokes();
    ASSERT_EQ(strokes.size(), 4u);
    EXPECT_EQ(strokes[0].text, "ab");
    EXPECT_EQ(strokes[1].key, engine::KeyCode::Backspace);
    EXPECT_EQ(strokes[2].key, engine::KeyCode::Left);
    EXPECT_TRUE(strokes[2].shift);
    EXPECT_TRUE(strokes[2].repeat);
    EXPECT_EQ(strokes[3].text, "é");
    // Joins only the text strokes, in order, and skips the keys between them.
    EXPECT_EQ(engine::Input::inputString(), "abé");
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Backspace));
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::Left)); // only a repeat this frame
    // Nothing arrived since the last call, so the new frame starts empty rather than repeating the
    // old strokes.
    engine::Input::BeginFrame();
    EXPECT_TRUE(engine::Input::keyStrokes().empty());
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::Backspace));
    EXPECT_EQ(engine::Input::inputString(), "");
}

TEST(EngineInput, ScriptTypesTextAndPressesKeysAtTheirFrames) {
    ResetInput reset;
    std::string error;
    auto script = engine::InputScript::Parse("f2 KEY F1  # open the menu\n"
                                             "f3 TEXT \"#00FF00 \\\"green\\\" \\\\ #\"   # a colour\n"
                                             "f3 KEY Enter\n"
                                             "f4 KEY Shift+Ctrl+Home\n",
                                             "keys.txt", error);
    ASSERT_TRUE(script.has_value()) << error;
    engine::World world;
    // Apply feeds the events due at the given frame into the input, so it must run before
    // BeginFrame to count for that frame. Frame 1 has no line and stays empty.
    script->Apply(world, 0.0, 1);
    engine::Input::BeginFrame();
    EXPECT_TRUE(engine::Input::keyStrokes().empty());
    script->Apply(world, 0.0, 2);
    engine::Input::BeginFrame();
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::F1));
    script->Apply(world, 0.0, 3);
    engine::Input::BeginFrame();
    EXPECT_EQ(engine::Input::inputString(), "#00FF00 \"green\" \\ #");
    // Both lines of frame 3 arrive together, and the script's name Enter is accepted for the
    // Return key.
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Return));
    script->Apply(world, 0.0, 4);
    engine::Input::BeginFrame();
    // The modifiers become flags on the Home stroke and add no strokes of their own.
    ASSERT_EQ(engine::Input::keyStrokes().size(), 1u);
    EXPECT_EQ(engine::Input::keyStrokes()[0].key, engine::KeyCode::Home);
    EXPECT_TRUE(engine::Input::keyStrokes()[0].shift);
    EXPECT_TRUE(engine::Input::keyStrokes()[0].control);
    EXPECT_TRUE(script->finished());
}

TEST(EngineInput, MalformedKeyAndTextLinesNameTheLine) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"f1 KEY\n", "keys.txt:1: expected 'KEY NAME'"},
        {"f1 KEY F13\n", "keys.txt:1: expected 'KEY NAME'"},
        {"f1 KEY Alt+F1\n", "keys.txt:1: expected 'KEY NAME'"},
        {"\nf1 TEXT hello\n", "keys.txt:2: expected 'TEXT \"what is typed\"'"},
        {"f1 TEXT \"open\n", "keys.txt:1: expected 'TEXT"},
        {"f1 TEXT \"a\" b\n", "keys.txt:1: expected 'TEXT"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::InputScript::Parse(c.text, "keys.txt", error).has_value()) << c.text;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and an expected text may stop early. The file name and line number are part of it;
        // the blank first line in one case shows that empty lines count.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
    // Parsing a name and printing the key must give the same text back, so the list holds the
    // printed spelling, such as Return rather than Enter.
    for (const char* name : {"F1", "Return", "Backspace", "Delete", "Left", "Right", "Home", "End", "Tab", "A"}) {
        const auto key = engine::ParseKeyName(name);
        ASSERT_TRUE(key.has_value()) << name;
        EXPECT_STREQ(engine::KeyName(*key), name);
    }
}

TEST(EngineInput, ClickPathsMayHoldBlanksOrBeQuoted) {
    std::string error;
    // An unquoted path keeps its inner blanks and ends before the comment, with the blanks in
    // front of the # trimmed. A path containing # itself, like the second one, has to be quoted.
    auto script = engine::InputScript::Parse("f1 CLICK Menu/Pages/Debug Menu/Button Toggle All UI   # a comment\n"
                                             "f2 CLICK \"Menu/Pages/Device Info/#3\"\n"
                                             "f3 CLICK Plain/Path\n",
                                             "clicks.txt", error);
    ASSERT_TRUE(script.has_value()) << error;
    ASSERT_EQ(script->events().size(), 3u);
    EXPECT_EQ(script->events()[0].path, "Menu/Pages/Debug Menu/Button Toggle All UI");
    EXPECT_EQ(script->events()[1].path, "Menu/Pages/Device Info/#3");
    EXPECT_EQ(script->events()[2].path, "Plain/Path");
    // A missing path, one made of blanks only, and a quote that never closes are all refused.
    for (const char* bad : {"f1 CLICK\n", "f1 CLICK   \n", "f1 CLICK \"open\n"}) {
        EXPECT_FALSE(engine::InputScript::Parse(bad, "clicks.txt", error).has_value()) << bad;
    }
}
