/*
 * Keeps the journal that recorders of all labels share, in call order, and registers the test
 * components by name.
 */
#include "tests/common/TestComponents.h"

#include "engine/content/Reflect.h"

namespace testing_common {

std::vector<std::string>& LifecycleRecorder::Journal() {
    // Lives until the process ends, so entries outlast the world whose components wrote them.
    static std::vector<std::string> s_journal;
    return s_journal;
}

void LifecycleRecorder::Note(const char* hook) {
    const std::string h = hook;
    if (!recordFrames && (h == "FixedUpdate" || h == "Update" || h == "LateUpdate")) {
        return;
    }
    Journal().push_back(label + ":" + h);
}

void RegisterTestComponents() {
    engine::RegisterComponent<LifecycleRecorder>("Test::LifecycleRecorder");
    engine::RegisterComponent<Holder>("Test::Holder");
}

}  // namespace testing_common
