/*
 * Ties a counting label to one resource of the ResourcesManager. Awake subscribes and then starts
 * the count from the present value; later change events pass a name filter and go on to the
 * inherited SetValue, while WriteLabel builds the text from followValue().
 */
#include "framework/gameplay/Widgets/ResourcesWidget.h"

#include "engine/text/TextFormat.h"
#include "engine/ui/Text.h"
#include "framework/gameplay/ResourcesManager.h"

namespace ZBGameplay {

ResourcesWidget::ResourcesWidget(const ResourcesWidget& other)
    : CountingLabel(other), m_currentValue(other.m_currentValue), m_resource(other.m_resource),
      m_resourceSuffix(other.m_resourceSuffix), m_resourcePrefix(other.m_resourcePrefix) {}

void ResourcesWidget::Awake() {
    ResourcesManager::ResourceValueChanged.Subscribe(this, &ResourcesWidget::HandleResourceChanged);
    m_subscribed = true;
    Init();
}

void ResourcesWidget::OnDestroy() {
    // The flag is set only by Awake, so a widget that never awoke has nothing to unsubscribe.
    if (m_subscribed) {
        ResourcesManager::ResourceValueChanged.Unsubscribe(this, &ResourcesWidget::HandleResourceChanged);
        m_subscribed = false;
    }
}

void ResourcesWidget::Init() {
    const ResourcesManager* resources = ResourcesManager::Instance();
    // With no manager instance the count starts from 0.
    StartCounting(resources != nullptr ? resources->GetResource(m_resource) : 0);
}

void ResourcesWidget::HandleResourceChanged(const std::string& resource, int64_t value) {
    if (resource == m_resource) {
        SetValue(value, true);
    }
}

void ResourcesWidget::WriteLabel() {
    if (engine::Text* label = m_currentValue.Get()) {
        label->SetText(m_resourcePrefix + engine::TextFormat::FormatThousands(followValue()) + m_resourceSuffix);
    }
}

} // namespace ZBGameplay
