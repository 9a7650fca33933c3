#pragma once
// Registers the capture tools' components: "CPIAnimationPlayer", "CPICompletedEvent", "CPICanvas",
// "CPIFTUE", "CPILevelCompleteScreen".

void RegisterCaptureTypes();
