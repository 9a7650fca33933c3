#pragma once
// What the rules ask of the full-screen pages: the start screen when a level's road is ready, the
// level-complete report when the day is won. ui/ implements it and hands it over at start-up
// (RegisterUITypes); until then, and in runs without screens, the calls do nothing.

class GameScreens {
public:
    virtual ~GameScreens() = default;

    // The first page of a run, stacked on the empty screen manager.
    virtual void PushStartScreen() = 0;
    // The start screen in place of the page that is up.
    virtual void ReplaceWithStartScreen() = 0;
    // The day's report in place of the game screen.
    virtual void ReplaceWithLevelComplete() = 0;

    // The implementation in use (null: none); the caller keeps it alive.
    static void Set(GameScreens* screens);
    static GameScreens* Get();
};
