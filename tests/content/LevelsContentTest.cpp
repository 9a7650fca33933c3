// The shipped week on the road, read from the build's content folder: every record loads strictly,
// the tutorial days teach their tools without locking a button, the laptop records speak one colour
// language, speeds tell the lawbreakers apart, and the reward tables make a sharp officer finish a
// day in a few rounds while a careless one earns less. The rounds are judged with the game's own
// rules (GameRules: money floor(B x R), progress B x P, fixed steps on days one and three), so the
// tables are checked against what the game pays; tests/game/session tests the rules themselves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "game/GameEnums.h"
#include "game/GameRegistration.h"
#include "game/content/AssetsConfig.h"
#include "game/content/DriverScriptable.h"
#include "game/content/GameplayConfig.h"
#include "game/content/LevelScriptable.h"
#include "game/content/MissionScriptable.h"
#include "game/content/ProgressSettingsScriptable.h"
#include "game/content/RoundScriptable.h"
#include "game/session/GameRules.h"
#include "tests/common/LogCapture.h"
#include "tests/common/ShippedContent.h"

namespace fs = std::filesystem;

namespace {

// Record line colours: green facts, amber ticket-worthy, red arrest-worthy.
const std::string GOOD_HEX = "2ECC71FF";
const std::string MEDIUM_HEX = "FF9500FF";
const std::string BAD_HEX = "E53935FF";

// Phone-sized texts: a laptop badge, a summary line, a feedback badge, the operator's panel.
constexpr size_t MAX_RECORD_LINE = 24;
constexpr size_t MAX_CAR_NAME = 20;
constexpr size_t MAX_FEEDBACK = 34;
constexpr size_t MAX_OPERATOR_TEXT = 70;

constexpr int MIN_MEDIUM_OVER = 5; // over the limit by this much scans amber
constexpr int MIN_BAD_OVER = 10;   // ... red

fs::path ResourcesDir() {
    return fs::path(PATROLDAY_TEST_CONTENT_DIR) / "resources";
}

// Resource paths ("Drivers/GrandmaRose") of the JSON files in one folder, sorted.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> paths;
    for (const fs::path& file : engine::Resources::JsonFilesUnder(ResourcesDir() / folder)) {
        paths.push_back(engine::Resources::ResourcePathOf(file));
    }
    return paths;
}

// 0 good, 1 medium, 2 bad, -1 any other colour.
int Severity(const DisplayText& line) {
    const std::string hex = line.colour.ToHexRGBA();
    return hex == GOOD_HEX ? 0 : hex == MEDIUM_HEX ? 1 : hex == BAD_HEX ? 2 : -1;
}

int SeverityOfVerdict(InvestigationType verdict) {
    return verdict == InvestigationType::LET_GO ? 0 : verdict == InvestigationType::FINE ? 1 : 2;
}

bool IsLawbreaker(const DriverScriptable* d) {
    return d->investigationType == InvestigationType::FINE || d->investigationType == InvestigationType::ARREST;
}

bool IsChase(const RoundScriptable& round) {
    return round.mission != nullptr && round.mission->missionType == MissionType::COP_CHASE;
}

bool HasVisibleFault(const DriverScriptable& d) {
    return std::any_of(d.driverTypes.begin(), d.driverTypes.end(), [](CarType t) { return t != CarType::NORMAL; });
}

bool Contains(const std::vector<const DriverScriptable*>& list, const DriverScriptable* d) {
    return std::find(list.begin(), list.end(), d) != list.end();
}

// ---- a day judged with the game's rules -------------------------------------------------------

GameRules::VerdictOutcome Judge(const GameplayConfig& config, const RoundScriptable& round,
                                const DriverScriptable* driver, InvestigationType given) {
    const ProgressSettingsScriptable* table = GameRules::VerdictTable(config, driver->investigationType);
    if (table == nullptr) {
        ADD_FAILURE() << driver->resourcePath() << " has no verdict table";
        return {};
    }
    return GameRules::Judge(*table, given, GameRules::TargetBonus(config, &round, driver));
}

// Who can be stopped in a round: the listed drivers, or in a chase the robber and the police.
std::vector<const DriverScriptable*> Stoppable(const RoundScriptable& round, const AssetsConfig& assets) {
    if (IsChase(round)) {
        return {round.drivers.front(), assets.PoliceDriver};
    }
    return round.drivers;
}

struct Decision {
    const DriverScriptable* driver = nullptr;
    InvestigationType verdict = InvestigationType::NONE;
};
using Strategy = std::function<Decision(const RoundScriptable&)>;

struct DayResult {
    int rounds = -1; // rounds played until the level completed; -1 when it did not within the cap
    int money = 0;   // earned in those rounds (or in all rounds played)
};

// Plays a day from its first round, cycling its rounds, one verdict per round.
DayResult PlayDay(const GameplayConfig& config, int levelIndex, const Strategy& strategy, int maxRounds) {
    const LevelScriptable& level = *config.levels[static_cast<size_t>(levelIndex)];
    DayResult result;
    float progress = 0.0f;
    for (int played = 0; played < maxRounds; ++played) {
        const RoundScriptable& round = *level.rounds[static_cast<size_t>(played) % level.rounds.size()];
        const Decision d = strategy(round);
        if (d.driver == nullptr) {
            ADD_FAILURE() << round.resourcePath() << ": nobody to stop";
            return result;
        }
        const GameRules::VerdictOutcome o = Judge(config, round, d.driver, d.verdict);
        result.money += o.money;
        progress = GameRules::NextProgress(levelIndex, progress, o.progress);
        if (progress >= 1.0f) {
            result.rounds = played + 1;
            return result;
        }
    }
    return result;
}

InvestigationType BestWrongVerdict(const GameplayConfig& config, const DriverScriptable* d) {
    InvestigationType best = InvestigationType::NONE;
    int bestMoney = 0;
    for (InvestigationType v : {InvestigationType::LET_GO, InvestigationType::FINE, InvestigationType::ARREST}) {
        const int money = GameRules::Reward(*GameRules::VerdictTable(config, d->investigationType), v);
        if (v != d->investigationType && (best == InvestigationType::NONE || money > bestMoney)) {
            best = v;
            bestMoney = money;
        }
    }
    return best;
}

class LevelsContent : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        testing_common::RegisterShippedContentTypes(); // the drivers name their car templates
        m_previousRoot = engine::Resources::ContentRoot();
        Reset();
        engine::Resources::SetContentRoot(PATROLDAY_TEST_CONTENT_DIR);
        m_config = GameplayConfig::Instance();
        m_assets = AssetsConfig::Instance();
        ASSERT_NE(m_config, nullptr);
        ASSERT_NE(m_assets, nullptr);
        ASSERT_NE(m_assets->PoliceDriver, nullptr);
        ASSERT_FALSE(m_config->levels.empty());
        for (const DriverScriptable* d : engine::Resources::LoadAll<DriverScriptable>("Drivers")) {
            m_drivers.push_back(d);
        }
    }
    void TearDown() override {
        Reset();
        engine::Resources::SetContentRoot(m_previousRoot);
    }
    static void Reset() {
        engine::Resources::Clear();
        GameplayConfig::SetInstance(nullptr);
        AssetsConfig::SetInstance(nullptr);
    }

    int LevelCount() const { return static_cast<int>(m_config->levels.size()); }
    template <class Fn> void ForEachRound(Fn fn) const {
        for (int li = 0; li < LevelCount(); ++li) {
            const LevelScriptable& level = *m_config->levels[static_cast<size_t>(li)];
            for (size_t ri = 0; ri < level.rounds.size(); ++ri) {
                fn(li, static_cast<int>(ri), *level.rounds[ri]);
            }
        }
    }
    bool IsRobber(const DriverScriptable* d) const {
        bool robber = false;
        ForEachRound([&](int, int, const RoundScriptable& r) { robber |= IsChase(r) && r.drivers.front() == d; });
        return robber;
    }

    // The officer who stops the most rewarding car of each round and judges it right.
    Strategy Sharp() const {
        return [this](const RoundScriptable& round) {
            Decision best;
            float bestProgress = 0.0f;
            for (const DriverScriptable* d : Stoppable(round, *m_assets)) {
                const float p = Judge(*m_config, round, d, d->investigationType).progress;
                if (best.driver == nullptr || p > bestProgress) {
                    best = {d, d->investigationType};
                    bestProgress = p;
                }
            }
            return best;
        };
    }
    // The officer who always catches a lawbreaker, the least rewarding one, and judges it right.
    Strategy Steady() const {
        return [this](const RoundScriptable& round) {
            Decision least;
            float leastProgress = 0.0f;
            for (const DriverScriptable* d : Stoppable(round, *m_assets)) {
                const float p = Judge(*m_config, round, d, d->investigationType).progress;
                if (IsLawbreaker(d) && (least.driver == nullptr || p < leastProgress)) {
                    least = {d, d->investigationType};
                    leastProgress = p;
                }
            }
            return least;
        };
    }
    // Stops the same car as the sharp officer but gets the verdict wrong, in the best-paying way.
    Strategy Erring() const {
        return [this](const RoundScriptable& round) {
            Decision d = Sharp()(round);
            d.verdict = BestWrongVerdict(*m_config, d.driver);
            return d;
        };
    }

    fs::path m_previousRoot;
    const GameplayConfig* m_config = nullptr;
    const AssetsConfig* m_assets = nullptr;
    std::vector<const DriverScriptable*> m_drivers;
};

TEST_F(LevelsContent, EveryRecordLoadsStrictlyAndIsInUse) {
    testing_common::LogCapture log;
    struct Folder {
        std::string name;
        std::function<const engine::Record*(const std::string&)> load;
        size_t minimum;
    };
    const Folder folders[] = {
        {"Levels", [](const std::string& p) { return engine::Resources::Load<LevelScriptable>(p); }, 10},
        {"Rounds", [](const std::string& p) { return engine::Resources::Load<RoundScriptable>(p); }, 10},
        {"Drivers", [](const std::string& p) { return engine::Resources::Load<DriverScriptable>(p); }, 32},
        {"Missions", [](const std::string& p) { return engine::Resources::Load<MissionScriptable>(p); }, 1},
        {"Progress", [](const std::string& p) { return engine::Resources::Load<ProgressSettingsScriptable>(p); }, 3},
    };
    std::set<const engine::Record*> loaded;
    for (const Folder& folder : folders) {
        const std::vector<std::string> paths = FilesIn(folder.name);
        EXPECT_GE(paths.size(), folder.minimum) << folder.name;
        for (const std::string& path : paths) {
            const engine::Record* record = folder.load(path);
            EXPECT_NE(record, nullptr) << path;
            loaded.insert(record);
        }
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

    // The config plays the Levels folder in file order, and nothing authored lies unused.
    const std::vector<std::string> levelFiles = FilesIn("Levels");
    ASSERT_EQ(m_config->levels.size(), levelFiles.size());
    for (size_t i = 0; i < levelFiles.size(); ++i) {
        EXPECT_EQ(m_config->levels[i]->resourcePath(), levelFiles[i]);
    }
    std::set<const engine::Record*> used(m_config->levels.begin(), m_config->levels.end());
    used.insert({m_config->letGoSettings, m_config->finedSettings, m_config->arrestSettings, m_assets->PoliceDriver});
    ForEachRound([&](int, int, const RoundScriptable& r) {
        used.insert(&r);
        used.insert(r.mission);
        used.insert(r.drivers.begin(), r.drivers.end());
        used.insert(r.targetCars.begin(), r.targetCars.end());
    });
    for (const engine::Record* record : loaded) {
        EXPECT_TRUE(used.count(record) == 1) << record->resourcePath() << " is not played anywhere";
    }
    EXPECT_NE(m_config->letGoSettings, nullptr);
    EXPECT_NE(m_config->finedSettings, nullptr);
    EXPECT_NE(m_config->arrestSettings, nullptr);
    EXPECT_EQ(m_assets->CarsLayer.value, 1u << 8) << "cars live on the physics layer \"Cars\"";

    size_t regular = 0;
    for (const DriverScriptable* d : m_drivers) {
        regular += d != m_assets->PoliceDriver && !IsRobber(d) ? 1 : 0;
    }
    EXPECT_GE(regular, 30u) << "drivers besides the police and the robbers";
}

TEST_F(LevelsContent, EveryRoundIsPlayable) {
    ForEachRound([&](int li, int, const RoundScriptable& r) {
        SCOPED_TRACE(r.resourcePath());
        ASSERT_FALSE(r.drivers.empty());
        EXPECT_GT(r.carSpawnSpeed, 0.0f);
        EXPECT_GE(r.speedLimit, 20);
        for (const DriverScriptable* target : r.targetCars) {
            EXPECT_TRUE(Contains(r.drivers, target)) << target->resourcePath() << " never spawns";
            EXPECT_TRUE(IsLawbreaker(target)) << "dispatch only asks for lawbreakers";
        }
        if (!r.targetCars.empty()) {
            EXPECT_NE(r.targetCarImage, nullptr);
            EXPECT_FALSE(r.operatorText.empty());
            EXPECT_LE(r.operatorText.size(), MAX_OPERATOR_TEXT);
        }
        if (r.mission != nullptr) {
            // A mission other than a chase would leave the spawner's choice of cars open.
            EXPECT_EQ(r.mission->missionType, MissionType::COP_CHASE);
            EXPECT_FALSE(r.mission->missionText.empty());
            EXPECT_LE(r.mission->missionText.size(), MAX_OPERATOR_TEXT);
        }
        if (IsChase(r)) {
            EXPECT_GE(li, 3) << "a chase needs the spike strip, which day three teaches";
            EXPECT_TRUE(r.targetCars.empty());
            EXPECT_EQ(r.drivers.front()->investigationType, InvestigationType::ARREST) << "the robber";
            EXPECT_GE(r.drivers.front()->speed, r.speedLimit + MIN_BAD_OVER) << "the robber scans red";
        } else {
            EXPECT_TRUE(std::any_of(r.drivers.begin(), r.drivers.end(), IsLawbreaker)) << "nobody to catch";
        }
    });
    bool chase = false;
    bool briefedTarget = false;
    ForEachRound([&](int, int, const RoundScriptable& r) {
        chase |= IsChase(r);
        briefedTarget |= !r.targetCars.empty() && !r.operatorText.empty();
    });
    EXPECT_TRUE(chase);
    EXPECT_TRUE(briefedTarget);
}

TEST_F(LevelsContent, SpeedsAndFaultsTellTheLawbreakersApart) {
    // An honest driver scans in the neutral colour; a lawbreaker shows itself by speed, by a visible
    // fault or by dispatch's photo. The police on a chase may speed.
    ForEachRound([&](int, int, const RoundScriptable& r) {
        if (IsChase(r)) {
            return;
        }
        for (const DriverScriptable* d : r.drivers) {
            SCOPED_TRACE(r.resourcePath() + " " + d->resourcePath());
            if (IsLawbreaker(d)) {
                EXPECT_TRUE(d->speed >= r.speedLimit + MIN_MEDIUM_OVER || HasVisibleFault(*d) ||
                            Contains(r.targetCars, d))
                    << "nothing gives this lawbreaker away";
            } else {
                EXPECT_LT(d->speed, r.speedLimit + MIN_MEDIUM_OVER) << "an honest driver would scan amber or red";
            }
        }
    });
}

TEST_F(LevelsContent, TutorialDaysTeachTheirToolsWithoutLockingAButton) {
    ASSERT_GE(LevelCount(), 10);
    const LevelScriptable& first = *m_config->levels[0];
    ASSERT_GE(first.rounds.size(), 2u) << "day one plays two rounds";
    const RoundScriptable& lesson = *first.rounds[0];
    EXPECT_TRUE(lesson.showScannerFTUE);
    EXPECT_TRUE(lesson.showPulloverFTUE);
    EXPECT_FALSE(lesson.HasMissionIntro()) << "the scanner lesson points at the round's first car";
    EXPECT_TRUE(IsLawbreaker(lesson.drivers.front())) << "the first car scanned is the one to pull over";

    const RoundScriptable& spikes = *m_config->levels[2]->rounds[0];
    EXPECT_TRUE(spikes.showSpikesFTUE) << "day three ends after its first round";

    ForEachRound([&](int li, int, const RoundScriptable& r) {
        SCOPED_TRACE(r.resourcePath());
        EXPECT_TRUE(!r.showSpikesFTUE || li == 2) << "the spike lesson is only offered on day three";
        if (li != 0 && li != 2) {
            EXPECT_FALSE(r.showScannerFTUE || r.showPulloverFTUE) << "lessons belong to the tutorial days";
            return;
        }
        // On the tutorial days a lesson round dims the tools; only the lesson's tutorial lights its
        // tool again, and that needs a car with an issue.
        const bool issue =
            std::any_of(r.drivers.begin(), r.drivers.end(), [](const DriverScriptable* d) { return d->HasIssue(); });
        if (r.showScannerFTUE) {
            EXPECT_TRUE(r.showPulloverFTUE) << "pull-over would stay disabled all round";
        }
        if (r.showPulloverFTUE || r.showSpikesFTUE) {
            EXPECT_TRUE(issue) << "no car ever brings the tutorial that unlocks the tool";
        }
    });
}

namespace {

// How each generated face reads (content/tools/gen_pictures/Portraits.cpp draws them from their
// number): 'f' and 'm' for a face that reads as a woman's or a man's, '?' for one that could be either.
char PortraitLook(const std::string& name) {
    static const std::map<std::string, char> looks = {
        {"Driver01", 'm'}, {"Driver02", 'f'}, {"Driver03", '?'}, {"Driver04", 'm'}, {"Driver05", 'f'},
        {"Driver06", 'f'}, {"Driver07", '?'}, {"Driver08", '?'}, {"Driver09", 'f'}, {"Driver10", 'm'},
        {"Driver11", 'f'}, {"Driver12", 'f'}, {"Driver13", 'm'}, {"Driver14", '?'}, {"Driver15", 'm'},
        {"Driver16", 'm'}, {"Driver17", 'f'}, {"Driver18", '?'}, {"Driver19", 'm'}, {"Driver20", '?'},
        {"Driver21", 'f'}, {"Driver22", 'm'}, {"Driver23", 'f'}, {"Driver24", 'f'}, {"Driver25", 'm'},
        {"Driver26", '?'}, {"Driver27", 'm'}, {"Driver28", '?'}, {"Driver29", 'f'}, {"Driver30", 'm'},
        {"Driver31", '?'}, {"Driver32", 'm'}, {"Driver33", 'f'}, {"Driver34", 'm'}, {"Driver35", 'f'},
        {"Driver36", 'f'}, {"Driver37", 'm'}, {"Driver38", 'f'}, {"Driver39", 'm'}, {"Driver40", '?'},
        {"Police", '?'}};
    const auto it = looks.find(name);
    return it != looks.end() ? it->second : 'x';
}

// 'f' when the driver's texts say she or her, 'm' for he, his or him, ' ' when they use neither.
char SaidAs(const DriverScriptable& d) {
    std::string all = d.letGoText + " " + d.finedText + " " + d.arrestedText;
    for (const DisplayText& line : d.driverInformations) {
        all += " " + line.text;
    }
    for (char& c : all) {
        c = static_cast<char>(std::isalpha(static_cast<unsigned char>(c)) ? std::tolower(static_cast<unsigned char>(c))
                                                                          : ' ');
    }
    std::istringstream words(all);
    for (std::string w; words >> w;) {
        if (w == "she" || w == "her" || w == "hers") {
            return 'f';
        }
        if (w == "he" || w == "his" || w == "him") {
            return 'm';
        }
    }
    return ' ';
}

} // namespace

TEST_F(LevelsContent, DriverRecordsSpeakOneColourLanguage) {
    std::set<std::string> portraits;
    int own = 0;
    for (const DriverScriptable* d : m_drivers) {
        SCOPED_TRACE(d->resourcePath());
        ASSERT_NE(d->investigationType, InvestigationType::NONE) << "a stopped driver must be judgeable";
        ASSERT_GE(d->driverInformations.size(), 2u);
        ASSERT_LE(d->driverInformations.size(), 5u);
        int worst = -1;
        size_t worstAt = 0;
        for (size_t i = 0; i < d->driverInformations.size(); ++i) {
            const DisplayText& line = d->driverInformations[i];
            const int severity = Severity(line);
            EXPECT_NE(severity, -1) << "'" << line.text << "' is coloured #" << line.colour.ToHexRGBA();
            EXPECT_FALSE(line.text.empty());
            EXPECT_LE(line.text.size(), MAX_RECORD_LINE) << line.text;
            if (severity > worst) {
                worst = severity;
                worstAt = i;
            }
        }
        // The worst colour is the verdict, and it is on one of the three badges the laptop shows.
        EXPECT_EQ(worst, SeverityOfVerdict(d->investigationType));
        EXPECT_LT(worstAt, 3u);

        EXPECT_FALSE(d->carName.empty());
        EXPECT_NE(d->carName, "fill_this_in");
        EXPECT_LE(d->carName.size(), MAX_CAR_NAME);
        EXPECT_GT(d->speed, 0);
        EXPECT_FALSE(d->driverTypes.empty());
        const struct {
            const std::string& own;
            const std::vector<std::string>& fallback;
        } texts[] = {{d->letGoText, m_config->letGoTexts},
                     {d->finedText, m_config->finedTexts},
                     {d->arrestedText, m_config->arrestedTexts}};
        for (const auto& t : texts) {
            EXPECT_TRUE(!t.own.empty() || !t.fallback.empty()) << "a verdict would show no feedback";
            EXPECT_LE(t.own.size(), MAX_FEEDBACK) << t.own;
            for (const std::string& f : t.fallback) {
                EXPECT_LE(f.size(), MAX_FEEDBACK) << f;
            }
        }

        EXPECT_FALSE(d->driverName.empty()) << "the laptop shows the driver's name";
        ASSERT_NE(d->sprite, nullptr) << "every driver owns a face";
        EXPECT_NE(d->sprite->name, "Criminal") << "counts as no portrait";
        EXPECT_TRUE(portraits.insert(d->sprite->path).second) << "two drivers share " << d->sprite->path;
        // Whom the texts call she or he wears a face that reads that way.
        const char look = PortraitLook(d->sprite->name);
        const char said = SaidAs(*d);
        if (said != ' ') {
            EXPECT_TRUE(look == said || look == '?')
                << d->sprite->name << " reads '" << look << "' but the texts say '" << said << "'";
        }
        ++own;
    }
    EXPECT_EQ(own, static_cast<int>(m_drivers.size()));
    ASSERT_FALSE(m_assets->driverSprites.empty());
    std::set<std::string> pool;
    for (const engine::Sprite* s : m_assets->driverSprites) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(portraits.count(s->path), 0u) << s->path << " already belongs to a driver";
        EXPECT_TRUE(pool.insert(s->path).second) << s->path << " twice in the pool";
    }
}

TEST_F(LevelsContent, RightCallsPayAndWrongCallsCost) {
    for (InvestigationType correct : {InvestigationType::LET_GO, InvestigationType::FINE, InvestigationType::ARREST}) {
        const ProgressSettingsScriptable* table = GameRules::VerdictTable(*m_config, correct);
        ASSERT_NE(table, nullptr);
        SCOPED_TRACE(table->resourcePath());
        EXPECT_GT(GameRules::Reward(*table, correct), 0);
        EXPECT_GT(GameRules::Progress(*table, correct), 0.0f);
        for (InvestigationType given :
             {InvestigationType::LET_GO, InvestigationType::FINE, InvestigationType::ARREST}) {
            if (given == correct) {
                continue;
            }
            EXPECT_LT(GameRules::Reward(*table, given), GameRules::Reward(*table, correct)) << EnumName(given);
            EXPECT_LT(GameRules::Progress(*table, given), GameRules::Progress(*table, correct)) << EnumName(given);
            // Letting a lawbreaker go, or punishing an honest driver, loses money and ground.
            if (given == InvestigationType::LET_GO || correct == InvestigationType::LET_GO) {
                EXPECT_LT(GameRules::Reward(*table, given), 0) << EnumName(given);
                EXPECT_LE(GameRules::Progress(*table, given), 0.0f) << EnumName(given);
            }
        }
    }
    // Catching the bigger crook is worth more, and a lost round sets the day back.
    EXPECT_GT(m_config->arrestSettings->arrestedReward, m_config->finedSettings->finedReward);
    EXPECT_GT(m_config->finedSettings->finedReward, m_config->letGoSettings->letGoReward);
    EXPECT_LT(m_config->escapedProgress, 0.0f);
    EXPECT_GT(m_config->correctTargetBonus, 1.0f);
}

TEST_F(LevelsContent, AGoodOfficerFinishesEachDayInAFewRounds) {
    constexpr int CAP = 20;
    for (int li = 0; li < LevelCount(); ++li) {
        SCOPED_TRACE("level index " + std::to_string(li));
        const DayResult sharp = PlayDay(*m_config, li, Sharp(), CAP);
        const DayResult steady = PlayDay(*m_config, li, Steady(), CAP);
        if (li == 0) {
            EXPECT_EQ(sharp.rounds, 2);
            EXPECT_EQ(steady.rounds, 2);
        } else if (li == 2) {
            EXPECT_EQ(sharp.rounds, 1);
            EXPECT_EQ(steady.rounds, 1);
        } else {
            EXPECT_GE(sharp.rounds, 3) << "even the best catches take three rounds";
            EXPECT_LE(sharp.rounds, 5);
            EXPECT_GE(steady.rounds, 3);
            EXPECT_LE(steady.rounds, 5) << "catching only small fry still ends the day";
        }
        EXPECT_GT(sharp.money, 0);
        EXPECT_GT(steady.money, 0);
    }
}

TEST_F(LevelsContent, AnErringOfficerEarnsLessAndFallsBehind) {
    for (int li = 0; li < LevelCount(); ++li) {
        SCOPED_TRACE("level index " + std::to_string(li));
        const DayResult sharp = PlayDay(*m_config, li, Sharp(), 20);
        ASSERT_GT(sharp.rounds, 0);
        // The same cars over the same rounds, judged wrong in the kindest way.
        const DayResult erring = PlayDay(*m_config, li, Erring(), sharp.rounds);
        EXPECT_LT(erring.money, sharp.money);
        if (li != 0 && li != 2) {
            EXPECT_EQ(PlayDay(*m_config, li, Erring(), 5).rounds, -1) << "wrong calls should not end a day early";
        }
    }
}

TEST_F(LevelsContent, DaysPastTheLastReplayRegularDays) {
    const int n = LevelCount();
    const int k = m_config->loopLevels;
    ASSERT_GE(k, 1);
    ASSERT_LE(k, n);
    for (int day = n; day < 3 * n; ++day) {
        const int index = GameRules::LevelIndex(day, n, k);
        EXPECT_GE(index, 3) << "day number " << day << " would replay a tutorial day";
    }
}

} // namespace
