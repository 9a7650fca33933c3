#pragma once
// The developer overlay: a menu button opens a container that shows one debug page at a time, arrow
// buttons cycle through the pages and a read-out shows the smoothed frame time. One per game, in the
// boot scene, kept across scene loads. Its canvas draws above every screen and pop-up and takes the
// pointer only where its button or its open container is. F1 opens and closes it in any build; the
// on-screen button shows only when the run asked for it (SetButtonRequested, the `--debug-menu` flag)
// and, once the menu has been used, while the "Button is visible" switch of its own page allows it.
//
// The element descriptions below are what pages fill in; each becomes a copy of a template element.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Canvas;
class Image;
class Text;
} // namespace engine

namespace ZBDebug::DebugMenu {

class ZorbelDebugPage;

class ZorbelDebugMenu : public engine::Component {
public:
    struct DebugButtonConfig {
        std::string m_buttonDesc;
        std::function<void()> m_callBack;
        engine::Color m_buttonColor = engine::Color::White();
        engine::Color m_textColor = engine::Color::Black();
        engine::TextAnchor m_alignment = engine::TextAnchor::MiddleCenter;
    };
    // The toggle's action gets (description, isOn, saveToDisk).
    struct DebugToggleConfig {
        std::string m_toggleDesc;
        std::function<void(const std::string&, bool, bool)> m_callBack;
        bool m_isOn = false;
        engine::Color m_onColor = engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
        engine::Color m_offColor = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
        engine::Color m_textColor = engine::Color::Black();
    };
    struct DebugTextConfig {
        std::string m_textString;
        engine::Color m_color = engine::Color::Black();
        int m_fontSize = 14;
        engine::TextAnchor m_alignment = engine::TextAnchor::MiddleCenter;
    };
    // The same as a text line, shown through the larger text-block element.
    struct DebugTextGameObjectConfig : DebugTextConfig {};
    struct DebugInputFieldConfig {
        std::string m_defaultText;
        engine::InputField::ContentType m_contentType = engine::InputField::ContentType::Standard;
        std::function<void(const std::string&)> m_onEndEdit;
    };

    static void Reflect(auto& t) {
        t.Field("m_menuContainer", &ZorbelDebugMenu::m_menuContainer)
            .Field("m_pageContainerTransform", &ZorbelDebugMenu::m_pageContainerTransform)
            .Field("m_menuButtonImage", &ZorbelDebugMenu::m_menuButtonImage)
            .Field("m_menuButtonText", &ZorbelDebugMenu::m_menuButtonText)
            .Field("m_menuButtonVisual", &ZorbelDebugMenu::m_menuButtonVisual)
            .Field("m_prefabDebugPage", &ZorbelDebugMenu::m_prefabDebugPage)
            .Field("m_fpsText", &ZorbelDebugMenu::m_fpsText)
            .Method("OnTogglePressed", &ZorbelDebugMenu::OnTogglePressed)
            .Method("OnPrevPagePressed", &ZorbelDebugMenu::OnPrevPagePressed)
            .Method("OnNextPagePressed", &ZorbelDebugMenu::OnNextPagePressed);
    }

    // The menu of the current world (the first one that woke); null when there is none.
    static ZorbelDebugMenu* Instance();
    // Whether the on-screen menu button may show (the run's `--debug-menu`). Set before the boot scene.
    static void SetButtonRequested(bool requested) { s_buttonRequested = requested; }
    static bool buttonRequested() { return s_buttonRequested; }

    // A copy of the page template under the page container with a page component of type T, configured
    // with `pageName`, appended to the pages; the current page is shown again.
    template <class T> T* AddPage(const std::string& pageName) {
        auto page = std::make_unique<T>();
        T* typed = page.get();
        return AttachPage(std::move(page), pageName) ? typed : nullptr;
    }
    // Shows page m_currentPage and hides every other one.
    void SetActivePage();
    // Previous and next page, wrapping both ways; nothing without pages.
    void OnPrevPagePressed();
    void OnNextPagePressed();
    // Opens or closes the container; the button's visual then shows only while the "Button is visible"
    // switch is set.
    void OnTogglePressed();
    void SetMenuButtonVisible(bool visible);
    bool isOpen() const;

    const std::vector<engine::Ref<ZorbelDebugPage>>& pages() const { return m_pages; }
    int currentPage() const { return m_currentPage; }
    ZorbelDebugPage* CurrentPage() const;
    engine::Canvas* canvas() const;
    float smoothedDeltaTime() const { return m_deltaTime; }
    // "12.3 ms (81 fps)" for a frame time in seconds; a time that is not positive or not finite shows
    // "0.0 ms (0 fps)".
    static std::string FrameTimeText(float seconds);

    void Awake() override;
    void OnDestroy() override;
    // F1, and the frame-time read-out.
    void Update() override;

    // Authored.
    engine::Ref<engine::GameObject> m_menuContainer;
    engine::Ref<engine::GameObject> m_pageContainerTransform;
    engine::Ref<engine::Image> m_menuButtonImage;
    engine::Ref<engine::Text> m_menuButtonText;
    engine::Ref<engine::GameObject> m_menuButtonVisual;
    engine::TemplateRef m_prefabDebugPage;
    engine::Ref<engine::Text> m_fpsText;

private:
    bool AttachPage(std::unique_ptr<ZorbelDebugPage> page, const std::string& pageName);

    static inline bool s_buttonRequested = false;
    std::vector<engine::Ref<ZorbelDebugPage>> m_pages;
    int m_currentPage = 0;
    engine::Ref<engine::Canvas> m_canvas;
    float m_deltaTime = 0.0f; // smoothed frame time, seconds
};

} // namespace ZBDebug::DebugMenu
