/*
 * Builds the day's summary once and then plays it in as a timed show. Awake fills the texts,
 * spawns the lines and sizes the card; Start then shrinks the pieces to nothing, so it relies on
 * the lines already being in `m_lines`. From there Update derives every scale and the money figure
 * from the single clock `m_elapsed`, without keeping per-piece animation state. One-shot flags
 * guard the fanfare and the music's return, and Update goes idle once both the show and the music
 * are done.
 */
#include "ui/LevelCompleteScreen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/CoreEvents.h"
#include "framework/core/UI/PopUpBase.h"
#include "game/MoneyText.h"
#include "game/session/DayRating.h"
#include "game/session/GameManager.h"
#include "game/session/SceneController.h"
#include "game/sound/GameSounds.h"
#include "ui/PopUpPause.h"

namespace {

// Returns at least one piece: an empty text gives one empty string, and a trailing slash gives an
// empty last piece. "Let go/$-10" becomes "Let go" and "$-10".
std::vector<std::string> SplitAtSlash(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t slash = text.find('/', start);
        pieces.push_back(text.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) {
            return pieces;
        }
        start = slash + 1;
    }
}

// Rich-text colours for the tally, written into the <color=...> tags by UpdateText.
constexpr const char* GOOD_TALLY = "#22A059FF";
constexpr const char* BAD_TALLY = "#B3261EFF";

} // namespace

// The clamp also turns a negative count into 0, so the result can be used directly as a loop
// bound.
int LevelCompleteScreen::GoodLinesShown(int goodCount) {
    return std::clamp(goodCount, 0, MAX_GOOD_LINES);
}

// Good lines take their places first and bad ones get what is left of three. One good and five bad
// give room for 2, so 2 bad lines are shown; with three good lines the room is 0.
int LevelCompleteScreen::BadLinesShown(int goodCount, int badCount) {
    // With four good lines the upper bound would be negative; no bad line is shown then.
    const int room = std::max(0, MAX_LINES_WITH_BAD - GoodLinesShown(goodCount));
    return std::clamp(badCount, 0, room);
}

// The lines must exist before Start hides them and before ShowLength counts them, so the summary
// is filled here.
void LevelCompleteScreen::Awake() {
    UpdateText();
}

void LevelCompleteScreen::Start() {
    ZBCore::CoreEvents::SystemBackPressed.Subscribe(this, &LevelCompleteScreen::Core_BackPressed);
    // Remembered because OnDestroy can come without Start having run; it unsubscribes only what
    // was subscribed.
    m_subscribed = true;
    // The show starts from nothing: the card and every piece pop in on their beat.
    SetScale(m_card.Get(), 0.0f);
    // The slot, the gold star's parent, is what gets scaled, so whatever else sits in it pops
    // along with the star. The gold object itself is only switched on or off, which is how a lost
    // star differs from an earned one.
    for (const auto& star : m_stars) {
        if (engine::GameObject* gold = star.Get()) {
            gold->SetActive(false);
            if (engine::Transform* slot = gold->transform().parent()) {
                slot->SetLocalScale(glm::vec3(0.0f, 0.0f, 1.0f));
            }
        }
    }
    for (const auto& line : m_lines) {
        SetScale(line.Get(), 0.0f);
    }
    SetScale(m_continueButton.Get(), 0.0f);
    // UpdateText has already written the final sum; it is put back to zero here for the count-up
    // in Update.
    if (engine::Text* money = m_moneyEarnedText.Get()) {
        money->SetText(MoneyText::Change(0));
    }
    // The music is taken down ahead of the fanfare, which starts at FIRST_STAR (0.35 s); Update
    // brings it back.
    GameSounds::FadeMusic(0.0f, 0.3f);
    if (engine::World* world = engine::World::Current()) {
        if (const engine::GameObject* confetti = engine::Resources::LoadTemplate(CONFETTI)) {
            world->Instantiate(*confetti, &transform());
        }
    }
}

void LevelCompleteScreen::OnDestroy() {
    if (m_subscribed) {
        ZBCore::CoreEvents::SystemBackPressed.Unsubscribe(this, &LevelCompleteScreen::Core_BackPressed);
        m_subscribed = false;
    }
}

// Rises linearly to 1.12 over the first 70% of POP, then settles to 1. At 0.125 s u is 0.5 and the
// scale 0.8; the peak comes at 0.175 s. Times before the start give 0, so callers can pass a
// negative time for a piece whose beat has not come.
float LevelCompleteScreen::Pop(float t) {
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= POP) {
        return 1.0f;
    }
    const float u = t / POP;
    return u < 0.7f ? 1.12f * u / 0.7f : 1.12f - 0.12f * (u - 0.7f) / 0.3f;
}

void LevelCompleteScreen::SetScale(engine::GameObject* object, float scale) {
    if (object != nullptr) {
        object->transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
    }
}

// Grows with the number of lines: four give 0.75 + 4 * 0.12 + 0.7 + 0.25 = 2.18 s. The closing POP
// leaves a margin after the count has reached its final figure.
float LevelCompleteScreen::ShowLength() const {
    const float lines = FIRST_LINE + LINE_INTERVAL * static_cast<float>(m_lines.size());
    return lines + COUNT_SECONDS + POP;
}

void LevelCompleteScreen::Update() {
    // Both conditions are needed: with four lines the show ends at 2.18 s, but the music returns
    // only at 0.35 + 2.7 = 3.05 s, so stopping at the end of the show would leave it silent.
    if (finishedShow() && m_musicBack) {
        return;
    }
    // Unscaled time keeps the show running whatever the game's time scale is.
    m_elapsed += engine::Time::unscaledDeltaTime();
    const float t = m_elapsed;
    if (engine::GameObject* card = m_card.Get()) {
        const float u = std::clamp(t / CARD_POP, 0.0f, 1.0f);
        // The card has its own curve: it starts at 0.6, overshoots to 1.05 at three quarters of
        // CARD_POP and ends at 1.
        const float scale = u < 0.75f ? 0.6f + 0.45f * u / 0.75f : 1.05f - 0.05f * (u - 0.75f) / 0.25f;
        card->transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
    }
    if (!m_fanfarePlayed && t >= FIRST_STAR) {
        m_fanfarePlayed = true;
        GameSounds::Play(&ZBAudio::AudioSoundList::DayFanfare);
    }
    for (size_t i = 0; i < m_stars.size(); ++i) {
        engine::GameObject* gold = m_stars[i].Get();
        engine::Transform* slot = gold != nullptr ? gold->transform().parent() : nullptr;
        // Negative until this star's beat. Star 2 (the third) starts at 0.35 + 2 * 0.15 = 0.65 s.
        const float since = t - FIRST_STAR - STAR_INTERVAL * static_cast<float>(i);
        if (slot != nullptr) {
            const float scale = Pop(since);
            slot->SetLocalScale(glm::vec3(scale, scale, 1.0f));
        }
        // Gold is decided from the star's beat onwards; with two stars earned, indices 0 and 1
        // turn gold and index 2 stays off.
        if (gold != nullptr && since >= 0.0f) {
            gold->SetActive(static_cast<int>(i) < m_starCount);
        }
    }
    for (size_t i = 0; i < m_lines.size(); ++i) {
        SetScale(m_lines[i].Get(), Pop(t - FIRST_LINE - LINE_INTERVAL * static_cast<float>(i)));
    }
    // The count waits one LINE_INTERVAL after the last line's start, so more lines push the money
    // and the button later.
    const float countStart = FIRST_LINE + LINE_INTERVAL * static_cast<float>(m_lines.size());
    const float u = std::clamp((t - countStart) / COUNT_SECONDS, 0.0f, 1.0f);
    // Cubic ease-out: fast at first, slow at the end. Halfway through, eased is 1 - 0.125 = 0.875,
    // so 40 earned reads 35; at u = 1 it is exactly 1 and the figure is the true sum.
    const double eased = 1.0 - std::pow(1.0 - static_cast<double>(u), 3.0);
    if (engine::Text* money = m_moneyEarnedText.Get()) {
        money->SetText(MoneyText::Change(static_cast<int64_t>(std::llround(static_cast<double>(m_earned) * eased))));
    }
    // The button starts halfway through the count and is at full size after 0.35 + 0.25 = 0.6 s of
    // it, just before the money stops.
    SetScale(m_continueButton.Get(), Pop(t - countStart - COUNT_SECONDS * 0.5f));
    if (!m_musicBack && t >= FIRST_STAR + FANFARE_LENGTH) {
        m_musicBack = true;
        GameSounds::PlayMusic(&ZBAudio::AudioSoundList::MusicMenu);
        GameSounds::FadeMusic(1.0f, 0.0f);
    }
}

// Each call appends new lines to `m_lines` without removing earlier ones. With no game manager,
// the stars and earnings keep their zero defaults and the layout stays as in the template.
void LevelCompleteScreen::UpdateText() {
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr) {
        return;
    }
    const std::vector<std::string>& good = manager->levelCompleteDetailsGood();
    const std::vector<std::string>& bad = manager->levelCompleteDetailsBad();
    const int goodShown = GoodLinesShown(static_cast<int>(good.size()));
    const int badShown = BadLinesShown(static_cast<int>(good.size()), static_cast<int>(bad.size()));
    // The summary as shown is traced so that a run can be read back from its log.
    for (int i = 0; i < goodShown; ++i) {
        SpawnNewTab(m_goodTabModel.Get(), good[static_cast<size_t>(i)]);
        engine::Log::Debug("Summary good: " + good[static_cast<size_t>(i)]);
    }
    for (int i = 0; i < badShown; ++i) {
        SpawnNewTab(m_badTabModel.Get(), bad[static_cast<size_t>(i)]);
        engine::Log::Debug("Summary bad: " + bad[static_cast<size_t>(i)]);
    }
    m_earned = manager->moneyEarnedThisLevel();
    const std::string earned = MoneyText::Change(m_earned);
    if (engine::Text* money = m_moneyEarnedText.Get()) {
        money->SetText(earned);
    }
    engine::Log::Debug("Summary earned: " + earned);
    // The rating takes the full counts, not the shown ones, so outcomes left out of the lines
    // still affect the stars.
    m_starCount = DayRating::Stars(static_cast<int>(good.size()), static_cast<int>(bad.size()));
    engine::Log::Debug(fmt::format("Summary stars: {}", m_starCount));
    if (engine::Text* tally = m_tally.Get()) {
        tally->SetText(fmt::format("<color={}><b>{} good</b></color>   \u00B7   <color={}><b>{} bad</b></color>",
                                   GOOD_TALLY, good.size(), BAD_TALLY, bad.size()));
    }
    LayOut();
}

// Stacks the parts downwards from the card's top, with y negative going down. Two lines take 2 *
// 112 + 22 = 246, so the footer lies at 380 + 246 + 34 = 660, the button at 660 + 330 + 10 = 1000,
// and the card's size becomes 1000 + 170 + 40 = 1210.
void LevelCompleteScreen::LayOut() {
    const size_t lines = m_lines.size();
    // No lines is its own case because `lines - 1` is unsigned and would wrap round to a huge
    // spacing.
    const float linesHeight =
        lines == 0 ? 0.0f : static_cast<float>(lines) * LINE_HEIGHT + static_cast<float>(lines - 1) * LINE_SPACING;
    const float footerTop = LINES_TOP + linesHeight + FOOTER_GAP;
    if (engine::GameObject* footer = m_footer.Get()) {
        if (auto* rect = footer->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition({rect->m_anchoredPosition.x, -footerTop});
        }
    }
    const float buttonTop = footerTop + FOOTER_HEIGHT + BUTTON_GAP;
    if (engine::GameObject* button = m_continueButton.Get()) {
        if (auto* rect = button->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition({rect->m_anchoredPosition.x, -buttonTop});
        }
    }
    if (engine::GameObject* card = m_card.Get()) {
        if (auto* rect = card->GetComponent<engine::RectTransform>()) {
            rect->m_sizeDelta.y = buttonTop + BUTTON_HEIGHT + CARD_BOTTOM_MARGIN;
        }
    }
}

LvlCompleteScreenDisplayTab* LevelCompleteScreen::SpawnNewTab(const engine::GameObject* model,
                                                              const std::string& info) {
    engine::World* world = engine::World::Current();
    engine::GameObject* parent = m_tabParent.Get();
    if (model == nullptr || parent == nullptr || world == nullptr) {
        return nullptr;
    }
    engine::GameObject* line = world->Instantiate(*model, &parent->transform());
    // Pieces after the second are ignored, and a text without a slash leaves the money empty.
    const std::vector<std::string> pieces = SplitAtSlash(info);
    auto* tab = line->GetComponent<LvlCompleteScreenDisplayTab>();
    if (tab != nullptr) {
        if (engine::Text* details = tab->DetailsText()) {
            details->SetText(pieces.size() > 0 ? pieces[0] : std::string());
        }
        if (engine::Text* money = tab->MoneyText()) {
            const std::string piece = pieces.size() > 1 ? pieces[1] : std::string();
            // "$-10" as the session writes it reads "−$10"; a piece that is not an amount stays as it is.
            const auto amount = MoneyText::ParseDetailAmount(piece);
            money->SetText(amount ? MoneyText::Change(*amount) : piece);
        }
    }
    // The models are kept inactive, so the copy has to be switched on. It joins `m_lines` even
    // without a tab component, since layout and timing count every spawned line.
    line->SetActive(true);
    m_lines.emplace_back(line);
    return tab;
}

void LevelCompleteScreen::ResetGame() {
    GameManager* manager = GameManager::Instance();
    if (SceneController* scenes = manager != nullptr ? manager->sceneController() : nullptr) {
        scenes->LoadNextLevelTransition();
    }
}

void LevelCompleteScreen::OnBackPressed() {
    PopUpPause::Open();
}

void LevelCompleteScreen::Core_BackPressed() {
    // The back event reaches this page even when it is inactive or covered, so it answers only
    // when visible with no pop-up open; otherwise one press could open the pause over another
    // pop-up.
    if (!ZBCore::UI::PopUpBase::IsTherePopupActive() && gameObject().activeInHierarchy()) {
        OnBackPressed();
    }
}
