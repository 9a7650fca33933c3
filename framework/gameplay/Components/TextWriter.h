#pragma once
// Writes a message into a text letter by letter, m_letterPause seconds of game time apart. A one-letter
// rich-text tag ("<b>word</b>") is written whole in one step when the text takes rich text. With m_sound
// the "Talk" sound plays, on every second letter (the flag flips after each letter).

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Text;
}

namespace ZBGameplay {

class TextWriter : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_letterPause", &TextWriter::m_letterPause)
            .Field("m_message", &TextWriter::m_message)
            .Field("m_textComp", &TextWriter::m_textComp)
            .Field("m_sound", &TextWriter::m_sound);
    }

    // Starts writing `text` from nothing; `callback` runs after the last letter.
    void SetText(std::string text, std::function<void()> callback = {});
    // Shows the whole message at once (the callback does not run).
    void FinishMessage();
    void ClearMessage();
    engine::Routine TypeText(std::function<void()> callback);

    // How many characters of `message` one step from `i` writes: 1, or a whole one-letter tag span.
    static size_t StepLength(const std::string& message, size_t i, bool richText);

    void Awake() override;

    float m_letterPause = 0.015f;
    std::string m_message;
    engine::Ref<engine::Text> m_textComp;
    bool m_sound = false;

private:
    engine::Text* Target() const;
};

} // namespace ZBGameplay
