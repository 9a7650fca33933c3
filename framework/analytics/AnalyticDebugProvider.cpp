/*
 * Keeps a list of recent event lines and rewrites one on-screen text from it. Session, ad and
 * named events all end in Print, which does nothing while the display is off; otherwise it stamps
 * the line with game time, drops expired lines and rebuilds the text. The text object is looked up
 * only when a line is printed, so the provider can exist before its canvas does.
 */
#include "framework/analytics/AnalyticDebugProvider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ZBAnalytics::Analytics {

AnalyticDebugProvider::AnalyticDebugProvider() : Provider(NAME) {}

void AnalyticDebugProvider::StartSession() {
    Print("START SESSION");
}

void AnalyticDebugProvider::FlushSession() {
    Print("FLUSH SESSION");
}

void AnalyticDebugProvider::LogAdEventInternal(const std::string& eventName) {
    Print(eventName);
}

void AnalyticDebugProvider::LogEventInternal(const std::string& eventName, const ParamMap* parameters) {
    // Print tests the switch too; testing it here saves building the line while the display is
    // off.
    if (!s_activeScreenDebug) {
        return;
    }
    std::string line = eventName;
    if (parameters != nullptr) {
        for (const auto& [key, value] : *parameters) {
            line += ":- " + key + " = " + ParamValueText(value);
        }
    }
    Print(line);
}

engine::Text* AnalyticDebugProvider::FindOrCreateText() {
    // The cached reference answers first; the search by name runs only when it gives null.
    if (engine::Text* text = m_text.Get()) {
        return text;
    }
    engine::World* world = engine::World::Current();
    engine::GameObject* canvas = world != nullptr ? world->FindByName(CANVAS_NAME) : nullptr;
    if (canvas == nullptr) {
        return nullptr;
    }
    engine::Text* text = nullptr;
    if (engine::Transform* existing = canvas->transform().Find(OBJECT_NAME)) {
        text = existing->gameObject().GetComponent<engine::Text>();
    }
    // Reached when the canvas has no such child, or when the child carries no Text; both cases
    // make a new object.
    if (text == nullptr) {
        engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME, &canvas->transform());
        auto* rect = object->AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with no size delta stretch the rect over the whole canvas.
        rect->m_anchorMin = {0.0f, 0.0f};
        rect->m_anchorMax = {1.0f, 1.0f};
        rect->m_sizeDelta = {0.0f, 0.0f};
        text = object->AddComponent<engine::Text>();
        text->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
        text->m_fontSize = 24.0f;
        text->m_richText = false;
    }
    m_text = text;
    return text;
}

void AnalyticDebugProvider::Print(const std::string& line) {
    if (!s_activeScreenDebug) {
        return;
    }
    const float now = engine::Time::time();
    m_firedEvents.push_back({line, now});
    // Lines expire only when another is printed. The comparison is strict: a line stamped 5.0
    // survives a print at 15.0 and goes at the first print after that.
    m_firedEvents.erase(std::remove_if(m_firedEvents.begin(), m_firedEvents.end(),
                                       [now](const AnalyticEvent& e) { return now - e.timeStamp > VISIBLE_TIME; }),
                        m_firedEvents.end());
    engine::Text* text = FindOrCreateText();
    // Without a canvas the line stays in m_firedEvents, so it still shows if the canvas turns up
    // before it expires.
    if (text == nullptr) {
        return;
    }
    std::string shown;
    for (const AnalyticEvent& e : m_firedEvents) {
        shown += shown.empty() ? e.eventName : "\n" + e.eventName;
    }
    text->SetText(std::move(shown));
}

} // namespace ZBAnalytics::Analytics
