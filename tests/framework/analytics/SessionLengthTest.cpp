// Which pop-up and which screen the "session_length" event names: the top-most of each among the
// active children of the core canvas, by sorting layer, then sorting order, then sibling order.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "framework/core/Stats/UseStatsManager.h"
#include "framework/core/UI/PopUpBase.h"
#include "tests/common/TestWorld.h"

namespace {

using ZBCore::Stats::UseStatsManager;

class SessionLengthNames : public testing_common::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        m_canvas = engine::GameObject::Create("CoreCanvas")->AddComponent<engine::Canvas>();
        m_canvas->m_sortingOrder = 100;
    }
    engine::GameObject* Child(const std::string& name, bool popUp, std::optional<std::pair<int, int>> ownCanvas = {}) {
        engine::GameObject* child = engine::GameObject::Create(name, &m_canvas->transform());
        if (popUp) {
            child->AddComponent<ZBCore::UI::PopUpBase>();
        }
        if (ownCanvas) {
            auto* canvas = child->AddComponent<engine::Canvas>();
            canvas->m_sortingLayerValue = ownCanvas->first;
            canvas->m_sortingOrder = ownCanvas->second;
        }
        return child;
    }
    engine::Canvas* m_canvas = nullptr;
};

TEST_F(SessionLengthNames, NothingOpenNamesNothing) {
    const auto top = UseStatsManager::FindTopOfCanvas(m_canvas);
    EXPECT_EQ(top.popUpName, "");
    EXPECT_EQ(top.screenName, "");
    EXPECT_EQ(UseStatsManager::FindTopOfCanvas(nullptr).popUpName, "");
}

TEST_F(SessionLengthNames, AmongEqualsTheLastSiblingWins) {
    Child("ScreenA", false);
    Child("PopUpA", true);
    Child("ScreenB", false);
    Child("PopUpB", true);
    const auto top = UseStatsManager::FindTopOfCanvas(m_canvas);
    EXPECT_EQ(top.popUpName, "PopUpB");
    EXPECT_EQ(top.screenName, "ScreenB");
}

TEST_F(SessionLengthNames, LayerThenOrderDecideInactiveOnesDoNotCount) {
    Child("HighOrderPopUp", true, std::pair{0, 500}); // order 500 on the default layer
    Child("HighLayerPopUp", true, std::pair{1, 0});   // a higher layer beats any order
    Child("PlainPopUp", true);                         // the core canvas: layer 0, order 100
    Child("Hidden", true, std::pair{9, 9})->SetActive(false);
    Child("LowOrderScreen", false, std::pair{0, -5});
    Child("PlainScreen", false);
    const auto top = UseStatsManager::FindTopOfCanvas(m_canvas);
    EXPECT_EQ(top.popUpName, "HighLayerPopUp");
    EXPECT_EQ(top.screenName, "PlainScreen");
}

} // namespace
