#pragma once
// Registers the progression showcase's components ("ProgressionShowcase", "ProgressionShowcaseScreen").

void RegisterProgressionShowcaseTypes();
