#pragma once
// The laptop on the patrol car (a world-space canvas): when the investigation begins it shows the
// stopped driver's portrait, name, car and number plate, the whole record as coloured text (kept in
// `m_text`; the template may leave that element undrawn) and a badge for each of the first three record
// lines, styled good, medium or bad by the line's colour; lines past the badges go to `m_moreText`.
// The badges are cleared when the next patrol phase begins.
//
// The record is revealed, not dumped: once the view has settled on the laptop (RECORD_DELAY of real
// time, the black fade and most of the camera's move) the badges pop in one by one, and when the last
// one is in, RecordShown is raised: only then may a verdict be given.
//
// The laptop may be switched on by the same state change that starts the investigation (its object
// wakes while the event is being raised and so misses it); when it is enabled during an investigation
// it shows the driver then, once per driver.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameEnums.h"

class DriverScriptable;

class LaptopCanvas : public engine::Component {
public:
    static constexpr int MAX_BADGES = 3;
    static constexpr float RECORD_DELAY = 0.55f;   // real seconds from the investigation to the first badge
    static constexpr float BADGE_INTERVAL = 0.15f; // between badges
    static constexpr float BADGE_POP = 0.2f;       // one badge's pop
    static constexpr const char* PLACEHOLDER_PORTRAIT = "Criminal"; // a portrait that counts as none

    static void Reflect(auto& t) {
        t.Field("m_text", &LaptopCanvas::m_text)
            .Field("m_modelParent", &LaptopCanvas::m_modelParent)
            .Field("m_goodThingModel", &LaptopCanvas::m_goodThingModel)
            .Field("m_mediumThingModel", &LaptopCanvas::m_mediumThingModel)
            .Field("m_badThingModel", &LaptopCanvas::m_badThingModel)
            .Field("m_icon", &LaptopCanvas::m_icon)
            .Field("m_goodColour", &LaptopCanvas::m_goodColour)
            .Field("m_mediumColour", &LaptopCanvas::m_mediumColour)
            .Field("m_badColour", &LaptopCanvas::m_badColour)
            .Field("m_nameText", &LaptopCanvas::m_nameText)
            .Field("m_carText", &LaptopCanvas::m_carText)
            .Field("m_plateText", &LaptopCanvas::m_plateText)
            .Field("m_moreText", &LaptopCanvas::m_moreText);
    }

    LaptopCanvas() = default;
    // A copy has made no badges.
    LaptopCanvas(const LaptopCanvas& other);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void Gameplay_State(GameStates state);
    // The record text and its badges for the interacted car's driver.
    void UpdateText();
    // The driver's own portrait, or the next one of the game manager's pool for a driver without one.
    void UpdateIcon();
    // A badge made from `model` under the model parent, its first text set to `text`.
    engine::GameObject* CreateTab(const engine::GameObject* model, const std::string& text);
    void ClearTabs();
    // The number plate the record shows for a driver: two letters, two digits, three letters, made from
    // the driver's name and car so that it never changes between runs.
    static std::string PlateFor(const DriverScriptable& driver);
    // The record has been shown in full (RecordShown was raised for the current driver).
    bool recordShown() const { return m_recordShown; }
    const DriverScriptable* shownDriver() const { return m_shownDriver; }
    const std::vector<engine::Ref<engine::GameObject>>& spawnedObjects() const { return m_spawnedObjects; }

    engine::Ref<engine::Text> m_text;
    engine::Ref<engine::GameObject> m_modelParent;
    engine::Ref<engine::GameObject> m_goodThingModel; // kept inactive in the scene
    engine::Ref<engine::GameObject> m_mediumThingModel;
    engine::Ref<engine::GameObject> m_badThingModel;
    engine::Ref<engine::Image> m_icon;
    engine::Color m_goodColour = engine::Color::White();
    engine::Color m_mediumColour = engine::Color::White();
    engine::Color m_badColour = engine::Color::White(); // not consulted: whatever is neither good nor medium is bad
    engine::Ref<engine::Text> m_nameText;
    engine::Ref<engine::Text> m_carText;
    engine::Ref<engine::Text> m_plateText;
    engine::Ref<engine::Text> m_moreText;

private:
    void ShowDriver();

    std::vector<engine::Ref<engine::GameObject>> m_spawnedObjects;
    const DriverScriptable* m_shownDriver = nullptr; // the driver on screen; none from the next patrol
    bool m_shown = false;
    bool m_revealing = false;
    bool m_recordShown = false;
    float m_revealElapsed = 0.0f;
};
