/*
 * Checks the ranking of players and the widgets that show it. Players register with the static
 * Ranking list; changes to their points are gathered and take effect when a frame ends, with one
 * RankingChanged event. Tests therefore run Frames(1) between changing players and reading the
 * order or the rows. Cells turn one player and a zero-based position into texts and colours, the
 * live widget follows later changes, and the full list is built once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "ghosts/GhostsRegistration.h"
#include "ghosts/RankedPlayer.h"
#include "ghosts/Ranking.h"
#include "ghosts/RankingCell.h"
#include "ghosts/RankingWidget.h"
#include "ghosts/RealTimeRankingWidget.h"
#include "tests/common/TestWorld.h"

using ZBGameplay::RankedPlayer;
using ZBGameplay::Ranking;
using ZBGameplay::RankingCell;

namespace {

class GhostsRanking : public testing_common::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::UI::RegisterTypes();
        ZBGameplay::RegisterGhostsTypes(); // clones remap the rows' references through the registry
        // The event is static and outlives the fixture, and the handler captures this, so the
        // handle is kept for TearDown.
        m_changed = Ranking::RankingChanged.Subscribe([this] { ++changes; });
    }
    void TearDown() override {
        // Done before the world goes, so that players removed with it no longer reach the counter.
        Ranking::RankingChanged.Unsubscribe(m_changed);
        TestWorld::TearDown();
    }
    RankedPlayer* Player(const std::string& name, int points = 0, bool local = false) {
        auto* p = engine::GameObject::Create(name)->AddComponent<RankedPlayer>();
        p->Init(name, local);
        p->SetPoints(points);
        return p;
    }
    // Reads the list as last sorted, so run a frame after changing points.
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (RankedPlayer* p : Ranking::RankedPlayers()) {
            names.push_back(p->Name());
        }
        return names;
    }
    // A row with a badge, name, points and position text.
    RankingCell* Row(const std::string& name, engine::Transform* parent = nullptr) {
        engine::GameObject* row = engine::GameObject::Create(name, parent);
        auto* cell = row->AddComponent<RankingCell>();
        cell->m_background = row->AddComponent<engine::Image>();
        cell->m_icon = engine::GameObject::Create("Badge", &row->transform())->AddComponent<engine::Image>();
        auto* nameText = engine::GameObject::Create("Name", &row->transform())->AddComponent<engine::Text>();
        // The base size from which a cell shrinks the name by position.
        nameText->m_fontSize = 40;
        cell->m_nameText = nameText;
        cell->m_pointsText = engine::GameObject::Create("Points", &row->transform())->AddComponent<engine::Text>();
        cell->m_positionText = engine::GameObject::Create("Position", &row->transform())->AddComponent<engine::Text>();
        return cell;
    }
    int changes = 0;
    int m_changed = 0;
};

TEST_F(GhostsRanking, OrderIsPointsThenLocalThenNamesDescending) {
    Player("Boss", 10);
    Player("Viper", 10);
    Player("Ace", 30);
    Player("Me", 10, true);
    Frames(1);
    // "Viper" before "Boss": the later name first, as the leaderboard has always shown it.
    EXPECT_EQ(Order(), (std::vector<std::string>{"Ace", "Me", "Viper", "Boss"}));
    struct Case {
        const char* name;
        int xPoints;
        bool xLocal;
        const char* xName;
        int yPoints;
        bool yLocal;
        const char* yName;
        // Negative when x ranks above y. For the two locals A and B it is 1, because the later
        // name B comes first.
        int expected;
    };
    const Case cases[] = {
        {"more points first", 5, false, "A", 4, false, "Z", -1},
        {"local first at equal points", 4, false, "Z", 4, true, "A", 1},
        {"two locals at equal points go by name", 4, true, "A", 4, true, "B", 1},
        {"same standing and name", 4, false, "Sam", 4, false, "Sam", 0},
    };
    for (const Case& c : cases) {
        RankedPlayer x;
        x.Init(c.xName, c.xLocal);
        // Compare works on bare objects on the stack, with no GameObject or world list behind
        // them, so the points field is set directly.
        x.m_points = c.xPoints;
        RankedPlayer y;
        y.Init(c.yName, c.yLocal);
        y.m_points = c.yPoints;
        EXPECT_EQ(Ranking::Compare(x, y), c.expected) << c.name;
        // Swapping the arguments must flip the sign and a player must equal itself, since sorting
        // relies on a consistent order.
        EXPECT_EQ(Ranking::Compare(y, x), -c.expected) << c.name << " (swapped)";
        EXPECT_EQ(Ranking::Compare(x, x), 0) << c.name;
    }
}

TEST_F(GhostsRanking, ManyChangesInOneFrameSortOnceAndRaiseOnce) {
    RankedPlayer* a = Player("A");
    RankedPlayer* b = Player("B");
    RankedPlayer* c = Player("C");
    Frames(1);
    // Discards the events raised while the three players were added.
    changes = 0;
    a->AddPoints(1);
    b->AddPoints(5);
    c->SetPoints(3);
    EXPECT_EQ(changes, 0); // nothing until the frame's end
    Frames(1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"B", "C", "A"}));
    Frames(3);
    // The three idle frames raised nothing: a frame without changes neither sorts nor notifies.
    EXPECT_EQ(changes, 1);
    // A destroyed participant leaves the list and the rest stay sorted.
    world().Destroy(&b->gameObject());
    Frames(1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"C", "A"}));
}

TEST_F(GhostsRanking, EveryWorldStartsWithAnEmptyList) {
    Player("Old", 1);
    Frames(1);
    EXPECT_EQ(Ranking::Count(), 1u);
    // Ends the old world before the next is constructed. Assigning the new one directly would
    // build it first, and two worlds would exist for a moment.
    m_world.reset();
    m_world = std::make_unique<engine::World>();
    m_world->CreateScene("Next");
    // Read without running a frame, so the list must be empty as soon as the new world exists.
    EXPECT_EQ(Ranking::Count(), 0u);
    EXPECT_TRUE(Ranking::RankedPlayers().empty());
}

TEST_F(GhostsRanking, RowsShowPositionColoursAndAShrinkingName) {
    RankedPlayer* me = Player("Me", 12, true);
    RankingCell* cell = Row("Row");
    cell->m_colorLocalPlayerDifferent = true;
    cell->m_fontSizeChangePerPosition = 4;
    // Both placeholders take the points, so every occurrence has to be replaced, not just the
    // first.
    cell->m_pointsFormat = "{0} laps of {0}";
    cell->Init(*me, 0);
    EXPECT_EQ(cell->m_positionText->text(), "1");
    EXPECT_EQ(cell->m_nameText->text(), "Me");
    EXPECT_EQ(cell->m_pointsText->text(), "12 laps of 12");
    // Position 0 earns the yellow badge. The grey background and name come from the local player
    // flag set above; the other player gets a black background.
    EXPECT_EQ(cell->m_icon->color(), engine::Color::Yellow());
    EXPECT_EQ(cell->m_background->color(), engine::Color::Grey());
    EXPECT_EQ(cell->m_nameText->color(), engine::Color::Grey());
    EXPECT_EQ(cell->m_nameText->resizeTextMaxSize(), 40.0f);
    RankedPlayer* other = Player("Rival", 3);
    const std::vector<std::pair<int, engine::Color>> badges = {
        {1, engine::Color::Grey()}, {2, engine::Color::Magenta()}, {3, engine::Color::Black()}};
    for (const auto& [position, colour] : badges) {
        cell->Init(*other, position);
        EXPECT_EQ(cell->m_positionText->text(), std::to_string(position + 1));
        EXPECT_EQ(cell->m_icon->color(), colour);
        EXPECT_EQ(cell->m_background->color(), engine::Color::Black());
        // Each position takes 4 off the base of 40, so position 3 is left with 28.
        EXPECT_EQ(cell->m_nameText->resizeTextMaxSize(), 40.0f - 4.0f * static_cast<float>(position));
    }
    // Far down the list, or with a large step, the name never gets a size of 0 or below.
    cell->Init(*other, 500);
    // 40 - 4 * 500 is -1960, which is held at 1.
    EXPECT_EQ(cell->m_nameText->resizeTextMaxSize(), 1.0f);
    cell->m_fontSizeChangePerPosition = 2000000000;
    // The product, 4e18, is far beyond a 32-bit int, so a calculation in int would overflow before
    // the lower limit could apply.
    cell->Init(*other, 2000000000);
    EXPECT_EQ(cell->m_nameText->resizeTextMaxSize(), 1.0f);
    // Without a points text the row still fills in.
    cell->m_pointsText = nullptr;
    cell->Init(*other, 1);
    EXPECT_EQ(cell->m_positionText->text(), "2");
}

TEST_F(GhostsRanking, LiveRowsShowTheTopAndAnExtraRowForTheLocalPlayerBelowThem) {
    engine::GameObject* widgetObject = engine::GameObject::Create("Ranking");
    // Kept inactive while the rows are attached, so the widget first becomes active with all its
    // references in place.
    widgetObject->SetActive(false);
    auto* widget = widgetObject->AddComponent<ZBGameplay::RealTimeRankingWidget>();
    for (int i = 0; i < 5; ++i) {
        widget->m_elements.emplace_back(Row("Row" + std::to_string(i), &widgetObject->transform()));
    }
    widget->m_extraElement = Row("Extra", &widgetObject->transform());
    widgetObject->SetActive(true);
    // Only three participants: two rows hide.
    Player("P1", 90);
    Player("P2", 80);
    Player("P3", 70);
    Frames(1);
    EXPECT_TRUE(widget->m_elements[2]->gameObject().activeSelf());
    EXPECT_FALSE(widget->m_elements[3]->gameObject().activeSelf());
    // Accepts either a hidden extra row or a visible one whose position text is still empty.
    EXPECT_FALSE(widget->m_extraElement->gameObject().activeSelf() &&
                 widget->m_extraElement->m_positionText->text() != ""); // no local player yet
    // Eight with the local player 7th.
    Player("P4", 60);
    Player("P5", 50);
    Player("P6", 40);
    RankedPlayer* me = Player("Me", 30, true);
    Player("P8", 20);
    Frames(1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(widget->m_elements[static_cast<size_t>(i)]->gameObject().activeSelf());
        EXPECT_EQ(widget->m_elements[static_cast<size_t>(i)]->m_positionText->text(), std::to_string(i + 1));
    }
    EXPECT_EQ(widget->m_elements[0]->m_nameText->text(), "P1");
    ASSERT_TRUE(widget->m_extraElement->gameObject().activeSelf());
    EXPECT_EQ(widget->m_extraElement->m_nameText->text(), "Me");
    // By points the order is 90, 80, 70, 60, 50, 40, 30, 20. 30 puts the local player 7th, below
    // the five regular rows.
    EXPECT_EQ(widget->m_extraElement->m_positionText->text(), "7");
    // Climbing into the top rows hides the extra row.
    me->SetPoints(85);
    Frames(1);
    // 85 lies between 90 and 80, so the local player is now second and already has a regular row,
    // the one at index 1.
    EXPECT_FALSE(widget->m_extraElement->gameObject().activeSelf());
    EXPECT_EQ(widget->m_elements[1]->m_nameText->text(), "Me");
}

TEST_F(GhostsRanking, TheFullListIsBuiltOnceInRankingOrder) {
    Player("Low", 1);
    Player("High", 9);
    Frames(1);
    engine::GameObject* layout = engine::GameObject::Create("Layout");
    RankingCell* model = Row("Model");
    // The template is inactive and sits outside the layout, so the layout's children are just the
    // clones. The widget has to activate each clone, as checked below.
    model->gameObject().SetActive(false);
    engine::GameObject* widgetObject = engine::GameObject::Create("Board");
    auto* widget = widgetObject->AddComponent<ZBGameplay::RankingWidget>();
    widget->m_cellModel = model;
    widget->m_layout = layout;
    // The model and layout are assigned after the component was added to an active object, so
    // building has to wait for this frame.
    Frames(1);
    ASSERT_EQ(layout->transform().childCount(), 2);
    auto* first = layout->transform().GetChild(0)->gameObject().GetComponent<RankingCell>();
    auto* second = layout->transform().GetChild(1)->gameObject().GetComponent<RankingCell>();
    EXPECT_EQ(first->m_nameText->text(), "High");
    EXPECT_EQ(second->m_positionText->text(), "2");
    EXPECT_TRUE(first->gameObject().activeSelf());
    Player("Later", 50);
    Frames(2);
    // With 50 points the new player would rank first, yet the layout keeps its two cells.
    EXPECT_EQ(layout->transform().childCount(), 2); // not refreshed
}

} // namespace
