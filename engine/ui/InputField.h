#pragma once
// A one-line text entry. A press on it gives it the keyboard (the event system selects it) and puts the
// caret at the nearest character gap; a drag selects. Typing inserts at the caret, replacing a selection;
// Backspace and Delete erase; Left, Right, Home and End move the caret (with Shift they select); Ctrl+A
// selects everything. The content type filters what can be typed: any text but control characters, an
// integer ("-12") or a decimal number ("-1.5"). Editing ends on Return or when the keyboard goes
// elsewhere (a press on anything else, the field being hidden or made non-interactive); then the authored
// m_onEndEdit bindings (argument: the text) and the onEndEdit listeners get the text.
//
// It shows its text in m_textComponent (rich text is switched off there, so typed tags stay text) and a
// placeholder while empty. The caret and the selection band are two children it makes when the template
// has none ("Caret", drawn over the text, and "Selection", drawn under it). Text set from code is taken
// as it is; only typed characters are filtered. One line: text wider than the field runs past it.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RuntimeEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIBinding.h"

namespace engine {

class Image;
class RectTransform;
class Text;
struct KeyStroke;

class InputField : public Selectable, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Numbered as the usual UI engine serialises them; 1 (autocorrected) edits like Standard here.
    enum class ContentType : int32_t { Standard = 0, Autocorrected = 1, IntegerNumber = 2, DecimalNumber = 3 };

    static void Reflect(auto& t) {
        t.template Base<Selectable>()
            .Field("m_textComponent", &InputField::m_textComponent)
            .Field("m_placeholder", &InputField::m_placeholder)
            .Field("m_text", &InputField::m_text)
            .Field("m_contentType", &InputField::m_contentType)
            .Field("m_characterLimit", &InputField::m_characterLimit)
            .Field("m_readOnly", &InputField::m_readOnly)
            .Field("m_caretColor", &InputField::m_caretColor)
            .Field("m_caretWidth", &InputField::m_caretWidth)
            .Field("m_caretBlinkRate", &InputField::m_caretBlinkRate)
            .Field("m_selectionColor", &InputField::m_selectionColor)
            .Field("m_onEndEdit", &InputField::m_onEndEdit)
            .Field("m_onValueChanged", &InputField::m_onValueChanged);
    }

    Ref<Text> m_textComponent;
    Ref<Graphic> m_placeholder; // shown while the text is empty
    std::string m_text;
    ContentType m_contentType = ContentType::Standard;
    int32_t m_characterLimit = 0; // characters; 0: no limit
    bool m_readOnly = false;
    Color m_caretColor{0.11f, 0.11f, 0.16f, 1.0f};
    float m_caretWidth = 3.0f;     // canvas units
    float m_caretBlinkRate = 1.7f; // on-off changes per second; 0: steady
    Color m_selectionColor{0.66f, 0.81f, 1.0f, 0.75f};
    std::vector<UIBinding> m_onEndEdit;
    std::vector<UIBinding> m_onValueChanged;
    RuntimeEvent<const std::string&> onEndEdit;
    RuntimeEvent<const std::string&> onValueChanged;

    const std::string& text() const { return m_text; }
    // Replaces the text (unfiltered), moves the caret to its end and tells onValueChanged when it changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    ContentType contentType() const { return m_contentType; }
    void SetContentType(ContentType type) { m_contentType = type; }

    bool isFocused() const { return m_focused; }
    // Takes the keyboard (and the event system's selection), selecting the whole text.
    void ActivateInputField();
    // Gives the keyboard up; ends the edit (onEndEdit) when it was editing.
    void DeactivateInputField();
    // Byte offsets into the text, on character boundaries; equal when nothing is selected.
    size_t caretPosition() const { return m_caret; }
    size_t selectionAnchor() const { return m_anchor; }
    std::string selectedText() const;
    void SetSelection(size_t anchor, size_t caret);

    // Whether `c` may be typed at byte `at` of `text` (the selection already taken out).
    static bool IsValidChar(ContentType type, const std::string& text, size_t at, uint32_t c);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

private:
    void HandleStroke(const KeyStroke& stroke);
    void Insert(const std::string& typed);
    void EraseSelection();
    void MoveCaret(size_t to, bool extend);
    void Changed();
    // The byte offset of the character gap nearest a screen point.
    size_t GapAt(glm::vec2 screenPoint) const;
    // Pen x (text units, from the text rect's left edge) of byte offset `at`.
    float PenX(size_t at) const;
    float LineLeft() const;
    Image* EnsureChild(const char* name, bool under);
    void UpdateVisuals();

    bool m_focused = false;
    size_t m_caret = 0;
    size_t m_anchor = 0;
    float m_blinkStart = 0.0f;
    Ref<Image> m_caretImage;
    Ref<Image> m_selectionImage;
};

} // namespace engine
