#pragma once
// Registers the analytics layer's components and records with the type registries.

namespace ZBAnalytics::Analytics {

void RegisterAnalyticsTypes();

} // namespace ZBAnalytics::Analytics
