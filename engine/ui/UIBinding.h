#pragma once
// One authored call of a button or toggle event: {"target": {"ref": id}, "method": "OnScanClicked",
// "argument": ""}. The target may name a component or an object; the method is looked up by name through
// the type registry on that component, else on the first component of the same object that has it.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

struct UIBinding {
    static void Reflect(auto& t) {
        t.Field("target", &UIBinding::target)
            .Field("method", &UIBinding::method)
            .Field("argument", &UIBinding::argument);
    }

    Ref<Component> target;
    std::string method;
    std::string argument;

    // A destroyed target is skipped silently (a listener that went away); an unknown method is logged.
    void Invoke(const std::string& fallbackArgument = {}) const;
    // Calls every binding in order; each sees the list as it was when the call began.
    static void InvokeAll(const std::vector<UIBinding>& bindings, const std::string& fallbackArgument = {});
};

} // namespace engine
