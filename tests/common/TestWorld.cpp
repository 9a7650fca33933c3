/*
 * Gives each test its own world, with the test components registered first and one scene ready,
 * and destroys it in TearDown.
 */
#include "tests/common/TestWorld.h"

#include "tests/common/TestComponents.h"

namespace testing_common {

void TestWorld::SetUp() {
    RegisterTestComponents();
    m_world = std::make_unique<engine::World>();
    m_world->CreateScene("Test");
}

void TestWorld::TearDown() { m_world.reset(); }

void TestWorld::Frames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        m_world->Step(dt);
    }
}

}  // namespace testing_common
