#pragma once
// Shows one named resource of the ResourcesManager in a label: prefix, the value with thousands
// separators, suffix, counting towards each new value (see CountingLabel). Events of other resources are
// ignored. The resource must be registered before the widget is created.

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "framework/gameplay/Widgets/CountingLabel.h"

namespace engine {
class Text;
}

namespace ZBGameplay {

class ResourcesWidget : public CountingLabel {
public:
    static void Reflect(auto& t) {
        t.template Base<CountingLabel>()
            .Field("m_currentValue", &ResourcesWidget::m_currentValue)
            .Field("m_resource", &ResourcesWidget::m_resource)
            .Field("m_resourceSuffix", &ResourcesWidget::m_resourceSuffix)
            .Field("m_resourcePrefix", &ResourcesWidget::m_resourcePrefix);
    }

    ResourcesWidget() = default;
    // A copy keeps the authored set-up, unsubscribed.
    ResourcesWidget(const ResourcesWidget& other);

    // Takes the resource's current value, shown at once, and starts counting.
    void Init();

    void Awake() override;
    void OnDestroy() override;

    // Authored.
    engine::Ref<engine::Text> m_currentValue;
    std::string m_resource;
    std::string m_resourceSuffix;
    std::string m_resourcePrefix;

protected:
    void WriteLabel() override;

private:
    void HandleResourceChanged(const std::string& resource, int64_t value);

    bool m_subscribed = false;
};

} // namespace ZBGameplay
