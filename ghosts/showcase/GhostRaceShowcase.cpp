/*
 * Runs a race against ghosts of recorded laps. Start prepares the effects, names and event
 * subscriptions, spawns the ghosts and launches the countdown. The countdown then releases the car
 * and the ghosts and begins the first recording. From there, each lap event closes one recording
 * and opens the next, Update shows the running time, and ranking events detect overtakes. m_racing
 * separates countdown from race, and m_best carries the time to beat from the loaded ghosts on to
 * the laps driven.
 */
#include "ghosts/showcase/GhostRaceShowcase.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "framework/gameplay/Components/Pool.h"
#include "framework/gameplay/Components/TextWriter.h"
#include "framework/gameplay/Controls/VirtualJoystick.h"
#include "framework/gameplay/Coroutines/CoroutineUtils.h"
#include "ghosts/GhostManager.h"
#include "ghosts/GhostPlayer.h"
#include "ghosts/RandomAINameManager.h"
#include "ghosts/RankedPlayer.h"
#include "ghosts/Ranking.h"
#include "ghosts/showcase/GhostRaceCar.h"
#include "ghosts/showcase/GhostRacer.h"
#include "ghosts/showcase/TrackProgress.h"

using ZBGameplay::GhostData;
using ZBGameplay::GhostManager;

// Copies the level, the settings and the scene references only. The effect pool, ghosts, best time
// and subscription flag are left out, since each instance builds its own from Start on. A new
// authored field must be added to this list, or copies lose it.
GhostRaceShowcase::GhostRaceShowcase(const GhostRaceShowcase& other)
    : engine::Component(other), m_level(other.m_level), m_maxGhosts(other.m_maxGhosts),
      m_latinNamesOnly(other.m_latinNamesOnly), m_car(other.m_car), m_countdown(other.m_countdown),
      m_countdownBadge(other.m_countdownBadge), m_ghostTemplate(other.m_ghostTemplate),
      m_ghostsRoot(other.m_ghostsRoot), m_effectTemplate(other.m_effectTemplate), m_effectsRoot(other.m_effectsRoot),
      m_lapText(other.m_lapText), m_timeText(other.m_timeText), m_bestText(other.m_bestText),
      m_hintText(other.m_hintText) {}

GhostRaceShowcase::GhostRaceShowcase() = default;
GhostRaceShowcase::~GhostRaceShowcase() = default;

// Drops laps that cannot be raced, then keeps the shortest ones; equal times stay in loading
// order. Times of 31, 0, 28 and 40 with a count of 2 give 28 and 31.
std::vector<std::shared_ptr<const GhostData>>
GhostRaceShowcase::FastestLaps(std::vector<std::shared_ptr<const GhostData>> laps, size_t count) {
    std::erase_if(laps, [](const auto& lap) {
        // A lap needs two frames and a positive time; written as a negation, the time test rejects
        // NaN as well.
        return lap == nullptr || lap->m_frames.size() < 2 || !(lap->m_recordingTime > 0.0f);
    });
    std::stable_sort(laps.begin(), laps.end(),
                     [](const auto& a, const auto& b) { return a->m_recordingTime < b->m_recordingTime; });
    if (laps.size() > count) {
        laps.resize(count);
    }
    return laps;
}

std::string GhostRaceShowcase::FormatLapTime(float seconds) {
    // NaN fails the first test, while infinity passes it and needs the second.
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        return "-:--.--";
    }
    // Rounding to whole hundredths before splitting lets the carry reach the minutes: 59.996
    // becomes 6000 hundredths and prints as 1:00.00, not as 60 seconds.
    const auto hundredths = static_cast<int64_t>(std::floor(seconds * 100.0f + 0.5f));
    return fmt::format("{}:{:02}.{:02}", hundredths / 6000, (hundredths / 100) % 60, hundredths % 100);
}

void GhostRaceShowcase::Start() {
    if (engine::GameObject* effect = m_effectTemplate.Get()) {
        if (auto* renderer = effect->GetComponent<engine::MeshRenderer>()) {
            engine::GameObject* root = m_effectsRoot.Get();
            m_effects =
                std::make_unique<ZBGameplay::Pool>(true, renderer, 8, root != nullptr ? &root->transform() : nullptr);
        }
    }
    // The added 1 keeps the seed above 0, as ShuffleList ignores other values. The shuffle has to
    // precede SpawnGhosts, which draws the names.
    ZBGameplay::RandomAINameManager::ShuffleList(1 + engine::Random::Range(0, 1000000));
    if (GhostRaceCar* car = m_car.Get()) {
        if (auto* ranked = car->GetComponent<ZBGameplay::RankedPlayer>()) {
            ranked->Init("You", true);
        }
        car->LapCompleted.Subscribe(this, &GhostRaceShowcase::OnLap);
        // OnDestroy does not remove this subscription, so the lambda finds the object through a
        // Ref and does nothing once it is gone.
        car->Bumped.Subscribe([self = engine::Ref<GhostRaceShowcase>(this)](glm::vec3 at) {
            if (GhostRaceShowcase* s = self.Get()) {
                s->Pop(at, 2.2f);
            }
        });
    }
    ZBGameplay::Ranking::RankingChanged.Subscribe(this, &GhostRaceShowcase::OnRankingChanged);
    m_subscribed = true;
    SpawnGhosts();
    StartRoutine(RaceIntro());
}

void GhostRaceShowcase::OnDestroy() {
    if (m_subscribed) {
        ZBGameplay::Ranking::RankingChanged.Unsubscribe(this, &GhostRaceShowcase::OnRankingChanged);
        if (GhostRaceCar* car = m_car.Get()) {
            car->LapCompleted.Unsubscribe(this, &GhostRaceShowcase::OnLap);
        }
        m_subscribed = false;
    }
}

void GhostRaceShowcase::SpawnGhosts() {
    GhostManager* manager = GhostManager::Instance();
    engine::GameObject* model = m_ghostTemplate.Get();
    if (manager == nullptr || model == nullptr) {
        return;
    }
    std::vector<std::shared_ptr<const GhostData>> laps;
    const int32_t count = manager->FileCount(m_level);
    for (int32_t g = 0; g < count; ++g) {
        // The callback fills a local vector by reference, and the vector is used right after the
        // loop, so this relies on the callback running before LoadGhostData returns.
        manager->LoadGhostData(GhostManager::GhostFileName(m_level, g),
                               [&laps](GhostManager::GhostDataPtr data) { laps.push_back(std::move(data)); });
    }
    engine::GameObject* root = m_ghostsRoot.Get();
    // Without the lower limit, a negative m_maxGhosts would turn into a huge size_t and let every
    // lap through.
    for (const auto& lap : FastestLaps(std::move(laps), static_cast<size_t>(std::max(m_maxGhosts, 0)))) {
        engine::GameObject* ghost =
            engine::World::Current()->Instantiate(*model, root != nullptr ? &root->transform() : nullptr);
        ghost->SetActive(true);
        auto* racer = ghost->GetComponent<GhostRacer>();
        if (racer == nullptr) {
            continue;
        }
        const std::string name = m_latinNamesOnly ? ZBGameplay::RandomAINameManager::GetRandomNameRestricted()
                                                  : ZBGameplay::RandomAINameManager::GetRandomName();
        ghost->SetName("Ghost " + name);
        if (auto* ranked = ghost->GetComponent<ZBGameplay::RankedPlayer>()) {
            // Also sets the points to 0, so each ghost enters the ranking level with the others.
            ranked->Init(name, false);
        }
        racer->Race(lap);
        engine::Log::Message(fmt::format("Ghost {} races a lap of {}", name, FormatLapTime(lap->m_recordingTime)));
        racer->Bumped.Subscribe([self = engine::Ref<GhostRaceShowcase>(this)](glm::vec3 at) {
            if (GhostRaceShowcase* s = self.Get()) {
                s->Pop(at, 1.6f);
            }
        });
        m_ghosts.emplace_back(racer);
    }
    if (engine::Text* best = m_bestText.Get()) {
        // Ghosts were added fastest first, so the front one holds the time to beat. With no
        // ghosts, m_best stays empty until the first lap is finished.
        if (!m_ghosts.empty()) {
            m_best = m_ghosts.front()->GetComponent<ZBGameplay::GhostPlayer>()->ghostData()->m_recordingTime;
        }
        best->SetText(m_best ? "BEST " + FormatLapTime(*m_best) : "BEST -:--.--");
    }
}

// Counts down from 3 at one number per second, then starts everything at once. There is no wait
// between releasing the car and releasing the ghosts, so they set off together.
engine::Routine GhostRaceShowcase::RaceIntro() {
    if (engine::GameObject* badge = m_countdownBadge.Get()) {
        badge->SetActive(true);
    }
    for (int n = 3; n >= 1; --n) {
        if (ZBGameplay::TextWriter* writer = m_countdown.Get()) {
            writer->SetText(std::to_string(n));
        }
        co_await engine::WaitForSeconds{1.0f};
    }
    if (ZBGameplay::TextWriter* writer = m_countdown.Get()) {
        writer->SetText("GO!");
    }
    m_racing = true;
    m_lapStart = engine::Time::timeSinceLevelLoad();
    if (GhostRaceCar* car = m_car.Get()) {
        car->SetRacing(true);
        if (auto* progress = car->GetComponent<TrackProgress>()) {
            progress->m_counting = true;
        }
        if (GhostManager* manager = GhostManager::Instance()) {
            // Recording begins only now, which keeps the standing time of the countdown out of the
            // lap.
            manager->StartRecording(car->transform().position(), car->transform().rotation(), 30.0f);
        }
    }
    for (const auto& ref : m_ghosts) {
        if (GhostRacer* racer = ref.Get()) {
            racer->SetMoving(true);
            if (auto* progress = racer->GetComponent<TrackProgress>()) {
                progress->m_counting = true;
            }
        }
    }
    // The race is already running while "GO!" stays up for another 0.9 seconds.
    co_await engine::WaitForSeconds{0.9f};
    if (ZBGameplay::TextWriter* writer = m_countdown.Get()) {
        writer->ClearMessage();
    }
    if (engine::GameObject* badge = m_countdownBadge.Get()) {
        badge->SetActive(false);
    }
}

void GhostRaceShowcase::Update() {
    if (!m_racing) {
        return;
    }
    if (engine::Text* time = m_timeText.Get()) {
        time->SetText(FormatLapTime(engine::Time::timeSinceLevelLoad() - m_lapStart));
    }
    // The hint has done its job once the player has the stick.
    if (engine::Text* hint = m_hintText.Get(); hint != nullptr && hint->transform().parent() != nullptr) {
        const auto* joystick = ZBGameplay::VirtualJoystick::Instance();
        if (joystick != nullptr && joystick->m_mouseDown) {
            hint->transform().parent()->gameObject().SetActive(false);
        }
    }
}

void GhostRaceShowcase::OnLap(int32_t lap) {
    GhostManager* manager = GhostManager::Instance();
    GhostRaceCar* car = m_car.Get();
    if (manager == nullptr || car == nullptr) {
        return;
    }
    // The order matters: close the lap's recording, read its time, and only then start the
    // recording of the next lap.
    manager->FinishRecording(m_level);
    const float lapTime = manager->finishingTime();
    // The first lap sets the best time when no ghost gave one, so the dereference further down has
    // a value.
    if (!m_best || lapTime < *m_best) {
        m_best = lapTime;
    }
    manager->StartRecording(car->transform().position(), car->transform().rotation(), 30.0f);
    m_lapStart = engine::Time::timeSinceLevelLoad();
    if (engine::Text* text = m_lapText.Get()) {
        // Shows the lap now starting: finishing lap 1 gives "LAP 2".
        text->SetText(fmt::format("LAP {}", lap + 1));
    }
    if (engine::Text* best = m_bestText.Get()) {
        best->SetText("BEST " + FormatLapTime(*m_best));
    }
    engine::Log::Message(fmt::format("Lap {} in {}", lap, FormatLapTime(lapTime)));
    Pop(car->transform().position(), 3.0f);
}

// Logs the order and celebrates a place gained by comparing the car's index with the one from the
// previous event.
void GhostRaceShowcase::OnRankingChanged() {
    GhostRaceCar* car = m_car.Get();
    if (car == nullptr) {
        return;
    }
    const auto* ranked = car->GetComponent<ZBGameplay::RankedPlayer>();
    const auto players = ZBGameplay::Ranking::RankedPlayers();
    std::string order;
    for (const auto* p : players) {
        order += (order.empty() ? "" : ", ") + p->Name();
    }
    // The event also follows score changes that leave the order alone, so only a different order
    // is logged.
    if (order != m_order) {
        m_order = order;
        engine::Log::Message("Ranking: " + order);
    }
    const auto it = std::find(players.begin(), players.end(), ranked);
    // -1 means that the car is not in the ranking.
    const int32_t position = it == players.end() ? -1 : static_cast<int32_t>(it - players.begin());
    // A lower index is better: going from 2 to 1 logs "now P2". Places lost, changes during the
    // countdown and a missing earlier place do not count.
    if (m_racing && m_carPosition >= 0 && position >= 0 && position < m_carPosition) {
        engine::Log::Message(fmt::format("Overtake: now P{}", position + 1));
        Pop(car->transform().position(), 2.6f);
    }
    // Stored during the countdown too, so the first change in the race has a place to compare
    // with.
    m_carPosition = position;
}

// Takes a mesh from the pool, grows and fades it at the same time, and gives it back when the fade
// ends. Without a pool it does nothing.
void GhostRaceShowcase::Pop(glm::vec3 where, float size) {
    if (!m_effects) {
        return;
    }
    engine::GameObject* root = m_effectsRoot.Get();
    auto* effect = m_effects->GetElement<engine::MeshRenderer>(root != nullptr ? &root->transform() : nullptr, true);
    if (effect == nullptr) {
        return;
    }
    effect->transform().SetPosition(where + glm::vec3(0.0f, 0.6f, 0.0f));
    using ZBGameplay::CoroutineUtils;
    const ZBGameplay::EasingCurve pop{engine::EaseType::OutBack, 0.0f, 1.0f};
    // Shorter than the fade (0.3 against 0.55), so the scaling is over before the mesh returns to
    // the pool and may be used again.
    StartRoutine(
        CoroutineUtils::ScaleTo(effect->transform(), glm::vec3(0.2f), glm::vec3(size, 0.25f, size), 0.3f, pop));
    // The mesh may be destroyed before the fade ends, so the callback looks it up again instead of
    // keeping a raw pointer.
    const engine::Ref<engine::MeshRenderer> ref(effect);
    StartRoutine(CoroutineUtils::LerpAlpha(*effect, 0.85f, 0.0f, 0.55f, {}, [this, ref] {
        if (engine::MeshRenderer* done = ref.Get(); done != nullptr && m_effects) {
            m_effects->ReturnElement(done);
        }
    }));
}
