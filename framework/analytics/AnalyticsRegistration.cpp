/*
 * Registers two components and one settings record with the engine under qualified names given as
 * string literals, so renaming a class leaves its registered name unchanged until the string is
 * edited too.
 */
#include "framework/analytics/AnalyticsRegistration.h"

#include "engine/content/Reflect.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/AnalyticsSettings.h"
#include "framework/analytics/FirehoseProvider.h"

namespace ZBAnalytics::Analytics {

void RegisterAnalyticsTypes() {
    engine::RegisterComponent<ZBGameplay::Analytics>("ZBGameplay::Analytics");
    engine::RegisterComponent<FirehoseProviderBehaviour>("ZBAnalytics::Analytics::FirehoseProviderBehaviour");
    engine::RegisterRecord<AnalyticsSettingsData>("ZBAnalytics::Analytics::AnalyticsSettingsData");
}

} // namespace ZBAnalytics::Analytics
