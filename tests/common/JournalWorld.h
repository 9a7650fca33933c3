#pragma once
// TestWorld with an empty lifecycle journal and the Scripted component registered (so it can be
// cloned by Instantiate).

#include "tests/common/Scripted.h"
#include "tests/common/TestWorld.h"

namespace testing_common {

class JournalWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        RegisterScripted();
        LifecycleRecorder::Journal().clear();
    }
    void TearDown() override {
        TestWorld::TearDown();
        LifecycleRecorder::Journal().clear();
    }
    static std::vector<std::string>& journal() { return LifecycleRecorder::Journal(); }
    using Strings = std::vector<std::string>;
};

}  // namespace testing_common
