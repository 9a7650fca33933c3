/*
 * Handles three independent showcase buttons. The transitions are looked up in the current world
 * on each press, and a missing one ends the press with a logged warning. Progress is logged from
 * completion callbacks, so a log line marks a step reached, not merely requested.
 */
#include "ui/ShowcaseScreen.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "framework/core/Zorbel.h"
#include "ui/BlackFadeTransition.h"
#include "ui/LevelTransition.h"

void ShowcaseScreen::OnInfoPressed() {
    ZBCore::Zorbel::ShowPopUpInfo([] { engine::Log::Message("Showcase: info closed"); }, std::string(INFO_TEXT));
}

void ShowcaseScreen::OnLevelTransitionPressed() {
    LevelTransition* transition = engine::World::Current()->FindObjectOfType<LevelTransition>();
    if (transition == nullptr) {
        engine::Log::Warning("Showcase: no level transition in the scene");
        return;
    }
    // The callback runs once the view is covered, so it holds a Ref and checks it again before
    // playing the outro, in case the transition has gone by then.
    engine::Ref<LevelTransition> ref(transition);
    transition->PlayIntro([ref] {
        engine::Log::Message("Showcase: level transition covered the view");
        if (LevelTransition* t = ref.Get()) {
            t->PlayOutro([] { engine::Log::Message("Showcase: level transition uncovered the view"); });
        }
    });
}

void ShowcaseScreen::OnBlackFadePressed() {
    BlackFadeTransition* fade = engine::World::Current()->FindObjectOfType<BlackFadeTransition>();
    if (fade == nullptr) {
        engine::Log::Warning("Showcase: no black fade in the scene");
        return;
    }
    fade->DoFade([] { engine::Log::Message("Showcase: black fade reached black"); });
}
