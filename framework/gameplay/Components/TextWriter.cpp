/*
 * Types a message by appending one step at a time to what the text already shows. SetText stores
 * the message and starts TypeText, which asks StepLength how many bytes to add, then waits.
 * FinishMessage stops that routine and shows the stored message whole.
 */
#include "framework/gameplay/Components/TextWriter.h"

#include "engine/ui/Text.h"
#include "framework/core/Audio/AudioSoundList.h"
#include "framework/core/AudioAccess.h"
#include "framework/core/Umbrella.h"

namespace ZBGameplay {

engine::Text* TextWriter::Target() const {
    return m_textComp.Get();
}

void TextWriter::Awake() {
    if (!m_textComp) {
        m_textComp = GetComponent<engine::Text>();
    }
    if (engine::Text* text = Target()) {
        text->SetText("");
    }
}

void TextWriter::SetText(std::string text, std::function<void()> callback) {
    // A running TypeText reads m_message at every step, so it must stop before the message is
    // replaced.
    StopAllRoutines();
    if (engine::Text* target = Target()) {
        target->SetText("");
    }
    m_message = std::move(text);
    StartRoutine(TypeText(std::move(callback)));
}

size_t TextWriter::StepLength(const std::string& message, size_t i, bool richText) {
    if (!richText || message[i] != '<' || i + 2 >= message.size() || message[i + 2] != '>') {
        // One character is one UTF-8 sequence: a lead byte and its continuation bytes.
        size_t n = 1;
        while (i + n < message.size() && (static_cast<unsigned char>(message[i + n]) & 0xC0) == 0x80) {
            ++n;
        }
        return n;
    }
    // For "<b>hi</b>" at i = 0 the closing tag is found at j = 5, giving 5 + 4 - 0 = 9 bytes.
    // Without a closing tag the '<' is typed alone.
    const char letter = message[i + 1];
    // The closing "</x" and one more character (its '>') must come before the end.
    for (size_t j = i + 3; j + 3 < message.size(); ++j) {
        if (message[j] == '<' && message[j + 1] == '/' && message[j + 2] == letter) {
            return j + 4 - i;
        }
    }
    return 1;
}

engine::Routine TextWriter::TypeText(std::function<void()> callback) {
    for (size_t i = 0; i < m_message.size();) {
        // Looked up again at each step: if the text goes away, the loop still runs to the end and
        // calls the callback.
        engine::Text* target = Target();
        const bool rich = target != nullptr && target->supportRichText();
        const size_t n = StepLength(m_message, i, rich);
        if (target != nullptr) {
            target->SetText(target->text() + m_message.substr(i, n));
        }
        i += n;
        if (m_sound) {
            if (ZBCore::AudioAccess* audio = ZBCore::Umbrella::Instance().Audio()) {
                if (const ZBAudio::AudioSoundList* sounds = audio->AudioSoundList()) {
                    audio->PlaySFX(sounds->Talk, 0, true, false, {}, 2, 1.0f);
                }
            }
        }
        // The start value only decides which steps sound: from true the 1st, 3rd and 5th, from
        // false the 2nd, 4th and 6th.
        m_sound = !m_sound;
        co_await engine::WaitForSeconds{m_letterPause};
    }
    if (callback) {
        callback();
    }
}

void TextWriter::FinishMessage() {
    // Left running, the routine would append its next letters after the full message.
    StopAllRoutines();
    if (engine::Text* target = Target()) {
        target->SetText(m_message);
    }
}

void TextWriter::ClearMessage() {
    // m_message is kept, so FinishMessage can still show it.
    if (engine::Text* target = Target()) {
        target->SetText("");
    }
}

} // namespace ZBGameplay
