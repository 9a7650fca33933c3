/*
 * Holds one line of text with a caret and an anchor, both byte offsets into it; the bytes between
 * them are the selection. Presses and drags turn a screen point into such an offset, while Update
 * passes the frame's key strokes to HandleStroke for as long as the field is focused. Edits made
 * by typing or erasing finish in Changed, which refreshes the visuals and then tells the
 * listeners. UpdateVisuals derives everything drawn from the text, the offsets and the focus flag,
 * so those are set before it runs.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/FontAtlas.h"
#include "engine/text/Utf8.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UI.h"

namespace engine {
namespace {

// Encodes a code point by its range in one to four bytes: a lead byte with the top bits, then six
// bits per following byte. U+00E9 becomes 0xC3 0xA9, since 0xE9 >> 6 is 3 and 0xE9 & 0x3F is 0x29.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

// Judges one character against the text as it stands at that moment. Insert asks again after each
// accepted character, so "1.2.3" typed into a decimal field ends up as "1.23".
bool InputField::IsValidChar(ContentType type, const std::string& text, size_t at, uint32_t c) {
    if (c < 0x20 || c == 0x7F) {
        return false; // one line, no control characters
    }
    switch (type) {
    case ContentType::Standard:
    case ContentType::Autocorrected:
        return true;
    case ContentType::IntegerNumber:
    case ContentType::DecimalNumber:
        if (c >= '0' && c <= '9') {
            // Nothing may come before a leading minus.
            return !(at == 0 && !text.empty() && text[0] == '-');
        }
        // A minus fits only at the front and only once: "12" takes it at byte 0 but not at byte 1.
        if (c == '-') {
            return at == 0 && (text.empty() || text[0] != '-');
        }
        // One dot at most, and not in front of a leading minus. Half-typed forms such as "5." or a
        // lone "." pass, so a listener may see text that is not yet a number.
        if (c == '.' && type == ContentType::DecimalNumber) {
            return text.find('.') == std::string::npos && !(at == 0 && !text.empty() && text[0] == '-');
        }
        return false;
    }
    // Reached only by a value outside the four enumerators; it accepts nothing.
    return false;
}

void InputField::Awake() {
    m_caret = m_anchor = m_text.size();
    UpdateVisuals();
}

// Both offsets go to the new end, because the old ones could lie past it or inside a multi-byte
// character.
void InputField::SetTextWithoutNotify(std::string text) {
    m_text = std::move(text);
    m_caret = m_anchor = m_text.size();
    UpdateVisuals();
}

void InputField::SetText(std::string text) {
    // Compared before the move, which leaves `text` with unspecified contents.
    const bool changed = text != m_text;
    SetTextWithoutNotify(std::move(text));
    if (changed) {
        Changed();
    }
}

// The authored bindings run before the code listeners, and both get the same copy even if a
// binding sets another text in between.
void InputField::Changed() {
    UpdateVisuals();
    const std::string text = m_text; // listeners may change the field
    UIBinding::InvokeAll(m_onValueChanged, text);
    onValueChanged.Raise(text);
}

std::string InputField::selectedText() const {
    const size_t a = std::min(m_anchor, m_caret);
    const size_t b = std::max(m_anchor, m_caret);
    return m_text.substr(a, b - a);
}

// Clamps to the text length but not to character boundaries, so callers pass offsets that already
// lie on one. Restarting the blink shows the caret at once after it moves.
void InputField::SetSelection(size_t anchor, size_t caret) {
    m_anchor = std::min(anchor, m_text.size());
    m_caret = std::min(caret, m_text.size());
    m_blinkStart = Time::unscaledTime();
    UpdateVisuals();
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) {
        return;
    }
    // Without this selection the next Update would find another object selected and end the edit
    // straight away.
    if (EventSystem* es = EventSystem::current()) {
        es->SetSelectedGameObject(&gameObject());
    }
    // A repeated call during an edit keeps the caret and the selection where they are.
    if (!m_focused) {
        m_focused = true;
        SetSelection(0, m_text.size());
    }
}

void InputField::DeactivateInputField() {
    if (!m_focused) {
        return;
    }
    // Cleared before the listeners run: one that deactivates or disables the field again then
    // stops at the check above, and the end of the edit is not reported twice.
    m_focused = false;
    m_anchor = m_caret;
    UpdateVisuals();
    const std::string text = m_text;
    UIBinding::InvokeAll(m_onEndEdit, text);
    onEndEdit.Raise(text);
}

// A field hidden in the middle of an edit still reports its text; an unfocused one raises nothing.
void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) {
        return;
    }
    const size_t gap = GapAt(data.position);
    // Focus is set before SetSelection, whose UpdateVisuals shows the caret only on a focused
    // field.
    if (!m_focused) {
        m_focused = true;
    }
    SetSelection(gap, gap);
}

// Nothing to do here, since the press has already placed the anchor that OnDrag extends from.
void InputField::OnBeginDrag(const PointerEventData&) {}

void InputField::OnDrag(const PointerEventData& data) {
    if (m_focused) {
        // Only the caret follows the pointer, so dragging back past the starting point selects to
        // the other side of it.
        SetSelection(m_anchor, GapAt(data.position));
    }
}

void InputField::OnEndDrag(const PointerEventData&) {}

void InputField::Update() {
    if (!m_focused) {
        return;
    }
    // The event system settles this frame's selection before Update: a press anywhere else took it.
    EventSystem* es = EventSystem::current();
    if ((es != nullptr && es->currentSelectedGameObject() != &gameObject()) || !IsInteractable()) {
        DeactivateInputField();
        return;
    }
    for (const KeyStroke& stroke : Input::keyStrokes()) {
        HandleStroke(stroke);
        // Return, or a listener reacting to a change, may have ended the edit; the frame's
        // remaining strokes are then not typed here.
        if (!m_focused) {
            break;
        }
    }
}

void InputField::HandleStroke(const KeyStroke& stroke) {
    // A stroke with text is inserted and its key ignored, so the cases below handle only strokes
    // without text.
    if (!stroke.text.empty()) {
        Insert(stroke.text);
        return;
    }
    const bool extend = stroke.shift;
    switch (stroke.key) {
    case KeyCode::Return:
        // Only a fresh press ends the edit; a held Return that repeats is ignored.
        if (!stroke.repeat) {
            DeactivateInputField();
            // A listener of the finished edit may have selected another object, such as the next
            // field. The selection is dropped only while it is still this one.
            if (EventSystem* es = EventSystem::current();
                es != nullptr && es->currentSelectedGameObject() == &gameObject()) {
                es->SetSelectedGameObject(nullptr);
            }
        }
        break;
    case KeyCode::Backspace:
        if (m_readOnly) {
            break;
        }
        // With nothing selected, the anchor steps back one character, so the same erase serves a
        // selection and a single character.
        if (m_caret == m_anchor) {
            m_anchor = Utf8::PreviousBoundary(m_text, m_caret);
        }
        // Ends that are still equal mean there was nothing to erase, and the listeners are not
        // told.
        if (m_caret != m_anchor) {
            EraseSelection();
            Changed();
        }
        break;
    case KeyCode::Delete:
        if (m_readOnly) {
            break;
        }
        // As for Backspace, but the anchor steps forward. The caret is then the lower end, where
        // EraseSelection leaves it.
        if (m_caret == m_anchor) {
            m_anchor = Utf8::NextBoundary(m_text, m_caret);
        }
        if (m_caret != m_anchor) {
            EraseSelection();
            Changed();
        }
        break;
    case KeyCode::Left:
        // Without Shift an arrow collapses a selection to its edge instead of stepping: with bytes
        // 2 to 5 selected, Left goes to 2 and Right to 5.
        if (!extend && m_caret != m_anchor) {
            MoveCaret(std::min(m_caret, m_anchor), false);
        } else {
            MoveCaret(Utf8::PreviousBoundary(m_text, m_caret), extend);
        }
        break;
    case KeyCode::Right:
        if (!extend && m_caret != m_anchor) {
            MoveCaret(std::max(m_caret, m_anchor), false);
        } else {
            MoveCaret(Utf8::NextBoundary(m_text, m_caret), extend);
        }
        break;
    case KeyCode::Home:
        MoveCaret(0, extend);
        break;
    case KeyCode::End:
        MoveCaret(m_text.size(), extend);
        break;
    case KeyCode::A:
        if (stroke.control) {
            SetSelection(0, m_text.size());
        }
        break;
    default:
        break;
    }
}

// While extending, the anchor stays behind and the selection grows or shrinks; otherwise it
// follows the caret and the selection is gone.
void InputField::MoveCaret(size_t to, bool extend) {
    m_caret = std::min(to, m_text.size());
    if (!extend) {
        m_anchor = m_caret;
    }
    m_blinkStart = Time::unscaledTime();
    UpdateVisuals();
}

// Leaves the call to Changed to its callers, so that typing over a selection is reported as one
// change and not two.
void InputField::EraseSelection() {
    const size_t a = std::min(m_anchor, m_caret);
    const size_t b = std::max(m_anchor, m_caret);
    m_text.erase(a, b - a);
    m_caret = m_anchor = a;
    m_blinkStart = Time::unscaledTime();
}

void InputField::Insert(const std::string& typed) {
    if (m_readOnly) {
        return;
    }
    const bool hadSelection = m_caret != m_anchor;
    // The selection goes first, so it counts neither towards the limit nor in the character check:
    // "-" typed over a fully selected "-5" is accepted.
    if (hadSelection) {
        EraseSelection();
    }
    bool inserted = false;
    size_t count = m_characterLimit > 0 ? Utf8::Count(m_text) : 0;
    // NextCodepoint advances i, so a refused character is skipped while a full field ends the
    // loop. With a limit of 5 and "abcd" present, typing "xy" adds only the x.
    for (size_t i = 0; i < typed.size();) {
        const uint32_t c = Utf8::NextCodepoint(typed, i);
        if (m_characterLimit > 0 && count >= static_cast<size_t>(m_characterLimit)) {
            break;
        }
        if (!IsValidChar(m_contentType, m_text, m_caret, c)) {
            continue;
        }
        std::string bytes;
        AppendUtf8(bytes, c);
        m_text.insert(m_caret, bytes);
        // Moves by bytes, two for an é, which keeps the caret on a boundary and the next character
        // behind this one.
        m_caret += bytes.size();
        ++count;
        inserted = true;
    }
    m_anchor = m_caret;
    m_blinkStart = Time::unscaledTime();
    // Erasing the selection is a change in itself, even when every typed character was refused.
    if (inserted || hadSelection) {
        Changed();
    }
}

// Measures the text before `at` as one run, without the alignment, which LineLeft supplies. With
// no font or text component every offset gives 0.
float InputField::PenX(size_t at) const {
    const Text* t = m_textComponent.Get();
    const FontAtlas* font = UI::Font();
    if (t == nullptr || font == nullptr || at == 0) {
        return 0.0f;
    }
    return font->Measure(std::string_view(m_text).substr(0, std::min(at, m_text.size())), t->m_fontSize).width;
}

float InputField::LineLeft() const {
    const Text* t = m_textComponent.Get();
    const RectTransform* rt = t != nullptr ? t->GetComponent<RectTransform>() : nullptr;
    if (rt == nullptr) {
        return 0.0f;
    }
    const float width = rt->rect().size.x;
    // The free width is shared out by the alignment: a line of 120 in a rect of 200 starts at 40
    // for a fraction of 0.5. A line wider than the rect makes this negative for any fraction above
    // 0.
    return (width - PenX(m_text.size())) * HorizontalFraction(t->m_alignment);
}

size_t InputField::GapAt(glm::vec2 screenPoint) const {
    const Text* t = m_textComponent.Get();
    const RectTransform* rt = t != nullptr ? t->GetComponent<RectTransform>() : nullptr;
    if (rt == nullptr || m_text.empty()) {
        return m_text.size();
    }
    const Rect world = rt->WorldRect();
    const float width = rt->rect().size.x;
    // World units per text unit. A rect 200 wide that covers 400 has a scale of 2, so a point 100
    // right of its edge is at 50 before LineLeft is taken off.
    const float scale = width > 0.0f ? world.size.x / width : 1.0f;
    const float x = (screenPoint.x - world.min.x) / (scale > 0.0f ? scale : 1.0f) - LineLeft();
    // Starts with the gap before the first character and keeps the earlier gap on a tie. With gaps
    // at 0, 10 and 22 and x at 17 the distances are 17, 7 and 5, so the third wins.
    size_t best = 0;
    float bestDistance = std::abs(x);
    for (size_t i = Utf8::NextBoundary(m_text, 0);; i = Utf8::NextBoundary(m_text, i)) {
        const float d = std::abs(x - PenX(i));
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
        // Tested after the measurement, so that the gap at the end of the text takes part too.
        if (i >= m_text.size()) {
            break;
        }
    }
    return best;
}

// A child already there keeps its own rect setup; only a new one gets the values below.
Image* InputField::EnsureChild(const char* name, bool under) {
    Transform* found = transform().Find(name);
    GameObject* child = found != nullptr ? &found->gameObject() : nullptr;
    if (child == nullptr) {
        child = GameObject::Create(name, &transform());
        auto* rt = child->AddComponent<RectTransform>();
        // Anchored and pivoted at the left middle, the point from which UpdateVisuals measures its
        // positions.
        rt->m_anchorMin = rt->m_anchorMax = glm::vec2(0.0f, 0.5f);
        rt->m_pivot = glm::vec2(0.0f, 0.5f);
        rt->m_sizeDelta = glm::vec2(0.0f);
        auto* image = child->AddComponent<Image>();
        // Keeps the caret and the band from taking presses meant for the field.
        image->m_raycastTarget = false;
        image->m_color = Color::Clear();
        if (under) {
            child->transform().SetAsFirstSibling();
        }
    }
    Image* image = child->GetComponent<Image>();
    return image != nullptr ? image : child->AddComponent<Image>();
}

// Repeated each frame because the blink depends on time and the text's rect can move without this
// field being told.
void InputField::LateUpdate() {
    UpdateVisuals();
}

void InputField::UpdateVisuals() {
    Text* t = m_textComponent.Get();
    // Written only on a difference, so the per-frame calls leave an unchanged text component
    // alone.
    if (t != nullptr && (t->m_text != m_text || t->m_richText)) {
        t->m_richText = false;
        t->SetText(m_text);
    }
    if (Graphic* placeholder = m_placeholder.Get()) {
        placeholder->SetEnabled(m_text.empty());
    }
    // Text and placeholder are kept right even on an inactive field; the children are made only
    // once it is awake and active.
    if (!hasAwoken() || !gameObject().activeInHierarchy()) {
        return;
    }
    const bool selecting = m_focused && m_caret != m_anchor;
    const float period = m_caretBlinkRate > 0.0f ? 1.0f / m_caretBlinkRate : 0.0f;
    // Shown for the first half of each cycle: at a rate of 2 the period is 0.5 s, so the caret is
    // on until 0.5 and off until 1.
    const bool blinkOn = period <= 0.0f || std::fmod(Time::unscaledTime() - m_blinkStart, 2.0f * period) < period;
    const bool caretShown = m_focused && !selecting && blinkOn && !m_readOnly;
    if (!m_focused && !m_caretImage && !m_selectionImage) {
        return; // never edited: nothing to draw yet
    }
    if (!m_caretImage) {
        m_caretImage = EnsureChild("Caret", false);
    }
    if (!m_selectionImage) {
        m_selectionImage = EnsureChild("Selection", true);
    }
    RectTransform* textRect = t != nullptr ? t->GetComponent<RectTransform>() : nullptr;
    RectTransform* ownRect = GetComponent<RectTransform>();
    // Past this check t is not null, as textRect can only come from it; the font size below relies
    // on that.
    if (textRect == nullptr || ownRect == nullptr) {
        return;
    }
    // The text rect's left edge and vertical centre in this field's units, measured from its left middle.
    const Rect own = ownRect->WorldRect();
    const Rect inner = textRect->WorldRect();
    const float ownWidth = ownRect->rect().size.x;
    const float scale = ownWidth > 0.0f && own.size.x > 0.0f ? own.size.x / ownWidth : 1.0f;
    const glm::vec2 origin((inner.min.x - own.min.x) / scale, (inner.center().y - own.center().y) / scale);
    const float lineHeight = UI::Font() != nullptr ? UI::Font()->LineHeight(t->m_fontSize) : t->m_fontSize;
    const float left = origin.x + LineLeft();
    if (Image* caret = m_caretImage.Get()) {
        auto* rt = caret->GetComponent<RectTransform>();
        rt->m_sizeDelta = glm::vec2(m_caretWidth, lineHeight);
        // Half the width is taken off to centre the caret on its gap, as the pivot of a child made
        // here is its left edge.
        rt->SetAnchoredPosition(glm::vec2(left + PenX(m_caret) - m_caretWidth * 0.5f, origin.y));
        caret->m_color = caretShown ? m_caretColor : Color::Clear();
    }
    if (Image* band = m_selectionImage.Get()) {
        auto* rt = band->GetComponent<RectTransform>();
        const float a = PenX(std::min(m_caret, m_anchor));
        const float b = PenX(std::max(m_caret, m_anchor));
        // The ends were sorted above, so the width is not negative when the selection was dragged
        // leftwards.
        rt->m_sizeDelta = glm::vec2(b - a, lineHeight);
        rt->SetAnchoredPosition(glm::vec2(left + a, origin.y));
        band->m_color = selecting ? m_selectionColor : Color::Clear();
    }
}

} // namespace engine
