// Text entry: focus by a press, typing through the frame's keyboard, content types, selection, the end of
// an edit (Return, a press elsewhere, hiding), and the caret drawn where the text ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestSupport.h"

using engine::GameObject;
using engine::InputField;
using engine::KeyCode;

namespace {

// The field covers x 240 to 840 and y 920 to 1000 on a 1080×1920 screen, with a text inside it and
// a button below. Type and Press feed input and run a frame, so a test can check the outcome
// straight after each call. m_ended gathers what the field reports at the end of an edit.
class UIInputField : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        m_canvas = ScreenCanvas("Canvas", 0, false); // pixels = units
        GameObject* o = Box("Field", m_canvas, {0, 0}, {600, 80});
        o->AddComponent<engine::Image>();
        // Stretched over the field but 20 units narrower, so the text's left edge is at pixel 240
        // + 10 = 250, the number TapText starts from. The left alignment puts the first character
        // there. Changing the field's width, this inset or the alignment moves the taps off the
        // gaps the tests aim at.
        GameObject* textObject = Element("Text", o, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, 0});
        auto* text = textObject->AddComponent<engine::Text>();
        text->m_fontSize = 40.0f;
        text->m_alignment = engine::TextAnchor::MiddleLeft;
        text->m_horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
        m_text = text;
        m_field = o->AddComponent<InputField>();
        m_field->m_textComponent = text;
        // Keeps the text of each finished edit in order. Tests compare the whole list, so an edit
        // reported twice fails them just as a missed one does.
        m_field->onEndEdit.Subscribe([this](const std::string& t) { m_ended.push_back(t); });
        Other();
        Frame();
    }
    // Centred 400 below the field, at pixel (540, 560), where the test about losing the keyboard
    // taps to draw the selection away.
    void Other() {
        GameObject* b = Box("Other", m_canvas, {0, -400}, {200, 100});
        b->AddComponent<engine::Image>();
        b->AddComponent<engine::Button>();
    }
    // The text is handed to Input first, and the frame lets the field take it. An unfocused field
    // ignores it, so a test has to tap the field beforehand.
    void Type(const std::string& text) {
        engine::Input::TextInput(text);
        Frame();
    }
    // One key a frame, so the field handles keys in the order the test lists them. Shift comes
    // before control: Press(KeyCode::A, false, true) is control+A.
    void Press(KeyCode key, bool shift = false, bool control = false) {
        engine::Input::KeyDown(key, shift, control);
        Frame();
    }
    // A tap at x pixels from the text's left edge, on the field's middle.
    void TapText(float x) { Tap({250.0f + x, 960.0f}); }

    GameObject* m_canvas = nullptr;
    InputField* m_field = nullptr;
    engine::Text* m_text = nullptr;
    std::vector<std::string> m_ended;
};

} // namespace

TEST_F(UIInputField, APressFocusesTypingEditsAndReturnEndsTheEdit) {
    EXPECT_FALSE(m_field->isFocused());
    Type("ignored while unfocused");
    EXPECT_EQ(m_field->text(), "");
    TapText(10);
    EXPECT_TRUE(m_field->isFocused());
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), &m_field->gameObject());
    Type("#00FF00");
    EXPECT_EQ(m_field->text(), "#00FF00");
    EXPECT_EQ(m_text->text(), "#00FF00"); // shown as typed, with rich text off
    EXPECT_FALSE(m_text->m_richText);
    Press(KeyCode::Backspace);
    Press(KeyCode::Left);
    Press(KeyCode::Left);
    // Backspace left "#00FF0" with the caret at 6, and two steps left put it at 4, so x lands
    // between the two Fs. The caret is then at 5, and Delete takes the F after it, not the x
    // before it.
    Type("x");
    EXPECT_EQ(m_field->text(), "#00FxF0");
    Press(KeyCode::Delete);
    EXPECT_EQ(m_field->text(), "#00Fx0");
    EXPECT_TRUE(m_ended.empty());
    Press(KeyCode::Return);
    EXPECT_FALSE(m_field->isFocused());
    EXPECT_EQ(m_ended, (std::vector<std::string>{"#00Fx0"}));
    Type("more");
    EXPECT_EQ(m_field->text(), "#00Fx0");
}

TEST_F(UIInputField, ContentTypesFilterWhatIsTyped) {
    const struct {
        InputField::ContentType type;
        const char* typed;
        const char* expected;
    } cases[] = {
        {InputField::ContentType::Standard, "a\nb\tc é", "abc é"},
        {InputField::ContentType::IntegerNumber, "-12-3.5x", "-1235"},
        {InputField::ContentType::IntegerNumber, "4-", "4"},
        {InputField::ContentType::DecimalNumber, "-1.5.3x", "-1.53"},
        {InputField::ContentType::DecimalNumber, ".25", ".25"},
        {InputField::ContentType::DecimalNumber, "1e5", "15"},
    };
    // Each case starts from an empty text, and Return drops the focus so that the next tap opens a
    // new edit. Unfit characters are dropped singly and the rest kept: "-12-3.5x" loses its second
    // minus, the point and the x.
    for (const auto& c : cases) {
        m_field->SetTextWithoutNotify("");
        m_field->SetContentType(c.type);
        TapText(0);
        Type(c.typed);
        EXPECT_EQ(m_field->text(), c.expected) << c.typed;
        Press(KeyCode::Return);
    }
    // Nothing goes in front of a leading minus.
    m_field->SetContentType(InputField::ContentType::IntegerNumber);
    m_field->SetTextWithoutNotify("-5");
    TapText(-50); // caret at the start
    Type("7-");
    EXPECT_EQ(m_field->text(), "-5");
}

TEST_F(UIInputField, SelectionReplacesAndErasesAndShiftSelects) {
    m_field->SetTextWithoutNotify("patrol day");
    TapText(560); // right of the text's end: caret at the end
    // Caret positions count gaps: 0 is before the first character, 10 after the last of "patrol
    // day".
    EXPECT_EQ(m_field->caretPosition(), 10u);
    Press(KeyCode::Home, true);
    EXPECT_EQ(m_field->selectedText(), "patrol day");
    // Shift+Home left the fixed end at 10 and the moving end at 0. This step takes the moving end
    // to 1, which drops the p.
    Press(KeyCode::Right, true); // shrink from the start
    EXPECT_EQ(m_field->selectedText(), "atrol day");
    Press(KeyCode::Backspace);
    EXPECT_EQ(m_field->text(), "p");
    Type("olice");
    Press(KeyCode::A, false, true);
    EXPECT_EQ(m_field->selectedText(), "police");
    Type("cop");
    EXPECT_EQ(m_field->text(), "cop");
    Press(KeyCode::Left, true);
    // Shift+Left had selected the p, from 2 to 3. Plain Left stops at 2; one step further would
    // give "c_op".
    Press(KeyCode::Left); // collapses to the selection's start
    Type("_");
    EXPECT_EQ(m_field->text(), "co_p");
}

TEST_F(UIInputField, APressPutsTheCaretAtTheNearestGap) {
    m_field->SetTextWithoutNotify("WWWW");
    // Measured at the text's own size of 40, so gap i lies i * w from the left edge. The tap at
    // 3.7w must give gap 4; rounding down would give 3.
    const float w = engine::UI::Font()->Measure("W", 40.0f).width;
    TapText(w * 2.0f + 1.0f);
    EXPECT_EQ(m_field->caretPosition(), 2u);
    TapText(w * 0.4f);
    EXPECT_EQ(m_field->caretPosition(), 0u);
    TapText(w * 3.7f);
    EXPECT_EQ(m_field->caretPosition(), 4u);
    // The caret is drawn at that gap, over the text, while the field has the keyboard.
    Frame();
    GameObject* caret = m_field->gameObject().transform().Find("Caret") != nullptr
                            ? &m_field->gameObject().transform().Find("Caret")->gameObject()
                            : nullptr;
    // Ends the test here when there is no caret, since the lines below use the object.
    ASSERT_NE(caret, nullptr);
    const engine::Rect r = ScreenRect(caret);
    EXPECT_NEAR(r.center().x, 250.0f + w * 4.0f, 1.0f);
    EXPECT_NEAR(r.center().y, 960.0f, 1.0f);
    EXPECT_GT(caret->GetComponent<engine::Image>()->m_color.a, 0.0f);
}

TEST_F(UIInputField, EditsEndWhenTheKeyboardGoesElsewhereOrTheFieldIsHidden) {
    TapText(0);
    Type("12");
    Tap({540, 560}); // the other button takes the selection
    EXPECT_FALSE(m_field->isFocused());
    EXPECT_EQ(m_ended, (std::vector<std::string>{"12"}));
    // This tap puts the caret at the start, so "3" goes in front of "12" and the second edit ends
    // as "312".
    TapText(0);
    Type("3");
    m_field->gameObject().SetActive(false);
    EXPECT_EQ(m_ended, (std::vector<std::string>{"12", "312"}));
    // Showing the field again does not give the keyboard back, so the "4" is dropped.
    m_field->gameObject().SetActive(true);
    Frame();
    Type("4");
    EXPECT_EQ(m_field->text(), "312");
    // A non-interactable field cannot be focused.
    m_field->SetInteractable(false);
    TapText(0);
    EXPECT_FALSE(m_field->isFocused());
}

TEST_F(UIInputField, LimitAndMultiByteCharactersCountAsCharacters) {
    m_field->m_characterLimit = 3;
    TapText(0);
    // Four characters but seven bytes in UTF-8. A limit of three counted in bytes would cut à in
    // half.
    Type("éàüx");
    EXPECT_EQ(m_field->text(), "éàü");
    Press(KeyCode::Backspace);
    EXPECT_EQ(m_field->text(), "éà");
    // The step left must pass both bytes of à, and Delete must then remove both, or a broken
    // character would remain after é.
    Press(KeyCode::Left);
    Press(KeyCode::Delete);
    EXPECT_EQ(m_field->text(), "é");
}
