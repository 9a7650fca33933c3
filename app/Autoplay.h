#pragma once
// The autoplay bot: plays the game the way a person at the screen would, through the real input path.
// It reads what the screens show (which screen and buttons are up, the tutorial hint, the speed
// read-outs and fault props on the cars, the laptop's coloured record) and answers with pointer drags
// on the touch area for the laser and clicks on buttons by their scene paths. It prints one line per
// round and one per finished day, and says it is done once the asked number of days are complete
// (the day after the last one has been loaded, so its completion is in the save store).
//
// The runner calls BeforeFrame() before every frame, where input for that frame is fed. Decisions use
// unscaled time, so the bot keeps acting while a tutorial holds game time at 0.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <random>
#include <string>

#include <glm/glm.hpp>

#include "app/Options.h"
#include "engine/core/Ref.h"
#include "game/GameEnums.h"

namespace engine {
class World;
class GameObject;
} // namespace engine
class Car;
class DriverScriptable;
class Player;

namespace app {

class Autoplay {
public:
    // Rounds after which a day is given up as stuck (the bot quits with an error instead of looping);
    // random verdicts can take a few dozen rounds on a day that needs one kind of answer.
    static constexpr int MAX_ROUNDS_PER_DAY = 150;

    Autoplay(int days, AutoplaySkill skill, uint32_t seed, std::ostream& out);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Looks at the game and feeds this frame's pointer events and clicks.
    void BeforeFrame(engine::World& world);

    bool finished() const { return m_finished; }
    // Set when the bot stopped because the game got stuck; the runner then exits with an error.
    bool failed() const { return m_failed; }
    int daysCompleted() const { return m_daysCompleted; }
    int64_t totalMoney() const { return m_totalMoney; }

private:
    enum class Verdict { LetGo, Fine, Arrest };
    struct RoundRecord {
        bool open = false;
        std::string car;
        std::string action;  // "pulled over", "spiked", "escaped", ...
        std::string outcome; // the verdict state or the loss
        bool good = false;
        int32_t money = 0;
    };

    void OnStateChanged(GameStates state);
    void OnAnswerRating(RatingTypes rating, int32_t reward, const std::string& text);
    void OnEscaped();
    void OnCrashed();
    void OnRecordShown();

    void Play(engine::World& world);
    void PlayStartScreen(engine::World& world);
    void PlayLevelComplete(engine::World& world);
    bool PlayHint(engine::World& world);
    void PlayPatrol(engine::World& world);
    void PlayInvestigation(engine::World& world);

    // A press and release at the centre of the object at `path`; false when it cannot take the click.
    bool Click(engine::World& world, const std::string& path);
    // After the pointer is lifted, clicks wait a frame so the touch area sees the release first.
    void ReleasePointer();
    void SteerLaser(const Player& player, const glm::vec3& target);
    Car* ChooseScanTarget(const Player& player) const;
    Car* ChoosePullOverTarget(const Player& player) const;
    int Suspicion(const Car& car) const;
    bool IsRobber(const Car& car) const;
    // What the laptop's record calls for; none while the laptop does not show the stopped driver's whole
    // record yet (hidden, still revealing, another driver's, or empty): the bot never guesses.
    std::optional<Verdict> ReadVerdictFromLaptop(engine::World& world) const;
    Verdict Pick(Verdict deserved);
    void FinishRound();
    double Now() const;
    bool Waited(double since, double seconds) const { return Now() - since >= seconds; }

    int m_daysWanted;
    AutoplaySkill m_skill;
    std::mt19937 m_random;
    std::ostream& m_out;

    int m_subState = 0;
    int m_subRating = 0;
    int m_subEscaped = 0;
    int m_subCrashed = 0;
    int m_subRecord = 0;

    GameStates m_state = GameStates::INTRO;
    double m_stateSince = 0.0;
    int m_day = 0;   // 1-based once the first day starts
    int m_round = 0; // rounds of the current day begun
    int m_good = 0;
    int m_bad = 0;
    int m_daysCompleted = 0;
    int64_t m_totalMoney = 0;
    bool m_dayReported = false;
    bool m_continueClicked = false;
    bool m_finished = false;
    bool m_failed = false;
    RoundRecord m_record;

    // Pointer.
    bool m_pointerDown = false;
    bool m_releasedThisFrame = false;
    glm::vec2 m_pointer{0.0f};
    double m_lastClick = -1.0;
    double m_popUpSince = -1.0; // when the open information pop-up was first seen

    // Patrol of the current round.
    bool m_pullOverAsked = false;
    bool m_spikesAsked = false;
    bool m_verdictGiven = false;
    double m_investigationSince = -1.0;
    double m_recordShownAt = -1.0; // when the laptop finished showing the record; negative before
};

} // namespace app
