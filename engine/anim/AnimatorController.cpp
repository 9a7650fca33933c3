/*
 * Builds an AnimatorController from JSON and resolves its state names to indices and hashes.
 * FromJson walks the layers and has ReadState fill each state and load its clip. It then calls
 * Finalize, which checks the names and fills in what FindState compares. A controller built in
 * code needs its own Finalize call before use. Reading stops at the first error and returns false,
 * which can leave the output partly filled.
 */
#include "engine/anim/AnimatorController.h"

#include <fmt/format.h>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationJson.h"
#include "engine/anim/Animator.h"

namespace engine {

using namespace animjson;

// Before Finalize the hashes are still 0, so looking up a nonzero hash finds nothing.
int AnimatorLayerDef::FindState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].shortNameHash == hash || states[i].fullPathHash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool AnimatorController::Finalize(std::string& error) {
    for (size_t l = 0; l < layers.size(); ++l) {
        AnimatorLayerDef& layer = layers[l];
        // The layer name has to be settled before the hashes are taken, because fullPathHash
        // covers it. An unnamed second layer (l = 1) becomes "Layer 1".
        if (layer.name.empty()) {
            layer.name = l == 0 ? "Base Layer" : fmt::format("Layer {}", l);
        }
        auto find = [&layer](const std::string& name) {
            for (size_t i = 0; i < layer.states.size(); ++i) {
                if (layer.states[i].name == name) {
                    return static_cast<int>(i);
                }
            }
            return -1;
        };
        for (size_t s = 0; s < layer.states.size(); ++s) {
            AnimatorStateDef& state = layer.states[s];
            if (state.name.empty()) {
                error = fmt::format("layers[{}].states[{}].name: expected a state name", l, s);
                return false;
            }
            // find returns the first match, so a repeated name yields an index lower than its own:
            // for Idle, Run, Idle the check at s = 2 gets 0 and fails.
            if (find(state.name) != static_cast<int>(s)) {
                error = fmt::format("layers[{}].states[{}].name: duplicate state '{}'", l, s, state.name);
                return false;
            }
            // Written as a negation so that NaN is rejected too; `speed < 0` would let it through.
            if (!(state.speed >= 0.0f)) {
                error = fmt::format("layers[{}].states[{}].speed: expected a speed >= 0", l, s);
                return false;
            }
            state.shortNameHash = Animator::StringToHash(state.name);
            state.fullPathHash = Animator::StringToHash(layer.name + "." + state.name);
        }
        // Needs the first pass to have finished: names are unique by then, so `next` is
        // unambiguous. It may name an earlier state, a later one or the state itself.
        for (size_t s = 0; s < layer.states.size(); ++s) {
            AnimatorStateDef& state = layer.states[s];
            state.nextIndex = state.next.empty() ? -1 : find(state.next);
            if (!state.next.empty() && state.nextIndex < 0) {
                error = fmt::format("layers[{}].states[{}].next: no state '{}' in the layer", l, s, state.next);
                return false;
            }
        }
        // Without an authored default the first state is used, or -1 when the layer has no states.
        // A default named on a layer without states is an error.
        layer.defaultIndex = layer.defaultState.empty() ? (layer.states.empty() ? -1 : 0) : find(layer.defaultState);
        if (!layer.defaultState.empty() && layer.defaultIndex < 0) {
            error = fmt::format("layers[{}].default: no state '{}' in the layer", l, layer.defaultState);
            return false;
        }
    }
    return true;
}

namespace {

bool ReadState(const nlohmann::json& j, LoadContext& ctx, AnimatorStateDef& state, std::string& error) {
    if (!OnlyKeys(j, {"name", "clip", "speed", "loop", "next"}, ctx, error) || !Require(j, "name", ctx, error) ||
        !ReadString(j, "name", state.name, ctx, error) || !ReadFloat(j, "speed", state.speed, ctx, error) ||
        !ReadString(j, "next", state.next, ctx, error)) {
        return false;
    }
    if (state.speed < 0.0f) {
        PathGuard guard(ctx, "speed");
        return Fail(ctx, "expected a speed >= 0", error);
    }
    // Read through a local so that a missing key leaves the optional unset and the clip's own flag
    // decides. An explicit false still overrides a looping clip.
    if (j.contains("loop")) {
        bool loop = false;
        if (!ReadBool(j, "loop", loop, ctx, error)) {
            return false;
        }
        state.loop = loop;
    }
    // A missing or null clip gives an empty state, but a named clip that cannot be loaded fails
    // the whole controller.
    if (j.contains("clip") && !j["clip"].is_null()) {
        PathGuard guard(ctx, "clip");
        if (!j["clip"].is_string()) {
            return Fail(ctx, "expected clip path (string) or null", error);
        }
        std::string message;
        state.clip = AnimationAssets::LoadClip(j["clip"].get<std::string>(), message);
        if (state.clip == nullptr) {
            return Fail(ctx, message, error);
        }
    }
    return true;
}

} // namespace

bool AnimatorController::FromJson(const nlohmann::json& body, LoadContext& ctx, AnimatorController& out,
                                  std::string& error) {
    if (!OnlyKeys(body, {"layers"}, ctx, error) || !Require(body, "layers", ctx, error)) {
        return false;
    }
    // The guards nest by scope, so an error inside ReadState is reported with the layer and state
    // indices around it.
    PathGuard layersGuard(ctx, "layers");
    const auto& layers = body["layers"];
    if (!layers.is_array() || layers.empty()) {
        return Fail(ctx, "expected a non-empty array of layers", error);
    }
    for (size_t l = 0; l < layers.size(); ++l) {
        PathGuard item(ctx, fmt::format("[{}]", l));
        const auto& lj = layers[l];
        AnimatorLayerDef layer;
        if (!OnlyKeys(lj, {"name", "default", "states"}, ctx, error) || !Require(lj, "states", ctx, error) ||
            !ReadString(lj, "name", layer.name, ctx, error) ||
            !ReadString(lj, "default", layer.defaultState, ctx, error)) {
            return false;
        }
        PathGuard statesGuard(ctx, "states");
        if (!lj["states"].is_array()) {
            return Fail(ctx, "expected array of states", error);
        }
        for (size_t s = 0; s < lj["states"].size(); ++s) {
            PathGuard stateItem(ctx, fmt::format("[{}]", s));
            AnimatorStateDef state;
            if (!ReadState(lj["states"][s], ctx, state, error)) {
                return false;
            }
            layer.states.push_back(std::move(state));
        }
        out.layers.push_back(std::move(layer));
    }
    // Finalize gets no LoadContext, so the file name and the root key are put in front of its
    // message by hand.
    std::string message;
    if (!out.Finalize(message)) {
        // Finalize names the path below "layers"; report it from the file's root.
        error = fmt::format("{}: animatorController.{}", ctx.file(), message);
        return false;
    }
    return true;
}

} // namespace engine
