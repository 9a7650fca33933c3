/*
 * Parses animation clips from JSON, strictly, and works out a track's value at a given time. A
 * track stores its values in one flat array, floatCount per key, so the values of key k start at k
 * * floatCount; AddKey, ReadTrack and Sample all depend on this layout. FromJson reads the length
 * first, because key and event times are checked against it. ClipTime turns a running time into a
 * time within the clip, which Sample can then take.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/anim/AnimationJson.h"

namespace engine {

using namespace animjson;

// The property must be set first, as its float count decides how many values are stored: with a
// count of 3, {1, 2} is stored as 1, 2, 0 and a fourth value is dropped. Times are not checked
// here, so keys must be added in increasing order.
void AnimationTrack::AddKey(float time, std::initializer_list<float> value) {
    times.push_back(time);
    int i = 0;
    for (float v : value) {
        // The counter also moves on for dropped values, so the padding loop below does not run
        // after a list that is too long.
        if (i++ < property.floatCount) {
            values.push_back(v);
        }
    }
    for (; i < property.floatCount; ++i) {
        values.push_back(0.0f);
    }
}

void AnimationTrack::Sample(float time, float* out) const {
    const int n = property.floatCount;
    if (times.empty()) {
        std::fill(out, out + n, 0.0f);
        return;
    }
    // Finds the first key strictly later than the time. With keys at 0, 1 and 2, time 1 finds the
    // key at 2, so the blend starts exactly on the key at 1.
    const auto upper = std::upper_bound(times.begin(), times.end(), time);
    // Before the first key its value holds, and from the last key on the last value holds; a track
    // with one key is therefore constant.
    if (upper == times.begin() || upper == times.end()) {
        const size_t key = upper == times.begin() ? 0 : times.size() - 1;
        std::copy_n(values.begin() + static_cast<ptrdiff_t>(key * n), n, out);
        return;
    }
    const size_t next = static_cast<size_t>(upper - times.begin());
    const size_t prev = next - 1;
    const float* a = values.data() + prev * n;
    const float* b = values.data() + next * n;
    if (interpolation == AnimationInterpolation::Step) {
        std::copy_n(a, n, out);
        return;
    }
    // The search leaves times[prev] <= time < times[next], so the divisor is above zero. Keys at 1
    // and 3 with time 1.5 give 0.25.
    float u = (time - times[prev]) / (times[next] - times[prev]);
    if (interpolation == AnimationInterpolation::EaseInOut) {
        // Flattens the slope at both keys: 0.25 becomes 0.15625, while 0, 0.5 and 1 stay put.
        u = u * u * (3.0f - 2.0f * u);
    }
    for (int i = 0; i < n; ++i) {
        // Each float is blended on its own, Euler angles too, so a rotation from 0 to 350 runs
        // through 175 and does not take the short way back.
        out[i] = a[i] + (b[i] - a[i]) * u;
    }
}

float AnimationClip::ClipTime(double stateTime, bool looping) const {
    // Catches a zero length before the fmod below, which would give NaN for it; a negative time
    // shows the start.
    if (length <= 0.0f || stateTime <= 0.0) {
        return 0.0f;
    }
    if (looping) {
        // Computed in double, so that a long-running state keeps its precision. With a length of
        // 2, time 5 gives 1 and time 4 gives 0, the start and not the end.
        return static_cast<float>(std::fmod(stateTime, static_cast<double>(length)));
    }
    return stateTime >= length ? length : static_cast<float>(stateTime);
}

namespace {

// Accepts "" and "Body/Arm"; refuses "/Body", "Body/" and "Body//Arm", each of which contains an
// empty name.
bool ValidChildPath(const std::string& path) {
    if (path.empty()) {
        return true;
    }
    if (path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos) {
        return false;
    }
    return true;
}

bool ReadTrack(const nlohmann::json& j, float length, LoadContext& ctx, AnimationTrack& track, std::string& error) {
    if (!OnlyKeys(j, {"path", "property", "interpolation", "keys"}, ctx, error) ||
        !Require(j, "property", ctx, error) || !Require(j, "keys", ctx, error) ||
        !ReadString(j, "path", track.path, ctx, error)) {
        return false;
    }
    if (!ValidChildPath(track.path)) {
        PathGuard guard(ctx, "path");
        return Fail(ctx, "expected a child path of names separated by '/' (\"\" for the object itself)", error);
    }
    {
        PathGuard guard(ctx, "property");
        if (!j["property"].is_string()) {
            return Fail(ctx, "expected string", error);
        }
        std::string message;
        // Has to come before the keys are read, because it sets the float count that each key's
        // array must match.
        if (!AnimatedProperty::Parse(j["property"].get<std::string>(), track.property, message)) {
            return Fail(ctx, message, error);
        }
    }
    std::string interpolation = "linear";
    if (!ReadString(j, "interpolation", interpolation, ctx, error)) {
        return false;
    }
    if (interpolation == "linear") {
        track.interpolation = AnimationInterpolation::Linear;
    } else if (interpolation == "step") {
        track.interpolation = AnimationInterpolation::Step;
    } else if (interpolation == "easeInOut") {
        track.interpolation = AnimationInterpolation::EaseInOut;
    } else {
        PathGuard guard(ctx, "interpolation");
        return Fail(ctx, "expected one of linear, step, easeInOut", error);
    }
    PathGuard keysGuard(ctx, "keys");
    const auto& keys = j["keys"];
    if (!keys.is_array() || keys.empty()) {
        return Fail(ctx, "expected a non-empty array of keys {\"t\": seconds, \"v\": [numbers]}", error);
    }
    const int count = track.property.floatCount;
    for (size_t i = 0; i < keys.size(); ++i) {
        PathGuard item(ctx, fmt::format("[{}]", i));
        const auto& key = keys[i];
        float t = 0.0f;
        if (!OnlyKeys(key, {"t", "v"}, ctx, error) || !Require(key, "t", ctx, error) ||
            !Require(key, "v", ctx, error) || !ReadFloat(key, "t", t, ctx, error)) {
            return false;
        }
        {
            PathGuard guard(ctx, "t");
            // Both ends are allowed, so a clip of length 0 can still hold a key at 0.
            if (t < 0.0f || t > length) {
                return Fail(ctx, fmt::format("key time {} outside the clip (0..{})", t, length), error);
            }
            // Sample's binary search needs sorted times, and equal times would leave two values
            // for one moment.
            if (!track.times.empty() && t <= track.times.back()) {
                return Fail(ctx, "key times must increase", error);
            }
        }
        PathGuard guard(ctx, "v");
        const auto& v = key["v"];
        // The count must match exactly: one value too many or too few would shift all later keys
        // in the flat array.
        if (!v.is_array() || static_cast<int>(v.size()) != count) {
            return Fail(ctx, fmt::format("expected an array of {} number(s) for {}", count, track.property.text),
                        error);
        }
        // The time goes in before its values are checked. If a value then fails, the track is left
        // uneven, but FromJson returns without adding it to the clip.
        track.times.push_back(t);
        for (const auto& x : v) {
            if (!x.is_number() || !std::isfinite(x.get<double>())) {
                return Fail(ctx, "expected number", error);
            }
            track.values.push_back(x.get<float>());
        }
    }
    return true;
}

// Times may lie on either end of the clip. They need not increase from one event to the next, as
// FromJson sorts the events afterwards.
bool ReadEvent(const nlohmann::json& j, float length, LoadContext& ctx, AnimationEvent& event, std::string& error) {
    if (!OnlyKeys(j, {"t", "function", "argument"}, ctx, error) || !Require(j, "t", ctx, error) ||
        !Require(j, "function", ctx, error) || !ReadFloat(j, "t", event.time, ctx, error) ||
        !ReadString(j, "function", event.function, ctx, error) ||
        !ReadString(j, "argument", event.argument, ctx, error)) {
        return false;
    }
    if (event.time < 0.0f || event.time > length) {
        PathGuard guard(ctx, "t");
        return Fail(ctx, fmt::format("event time {} outside the clip (0..{})", event.time, length), error);
    }
    if (event.function.empty()) {
        PathGuard guard(ctx, "function");
        return Fail(ctx, "expected a method name", error);
    }
    return true;
}

} // namespace

// Appends to the output without clearing it, so callers pass a new clip. After a failure the
// output may hold some of the tracks or events and should be discarded.
bool AnimationClip::FromJson(const nlohmann::json& body, LoadContext& ctx, AnimationClip& out, std::string& error) {
    if (!OnlyKeys(body, {"length", "loop", "tracks", "events"}, ctx, error) || !Require(body, "length", ctx, error) ||
        !ReadFloat(body, "length", out.length, ctx, error) || !ReadBool(body, "loop", out.loop, ctx, error)) {
        return false;
    }
    if (out.length < 0.0f) {
        PathGuard guard(ctx, "length");
        return Fail(ctx, "expected seconds >= 0", error);
    }
    if (body.contains("tracks")) {
        PathGuard guard(ctx, "tracks");
        if (!body["tracks"].is_array()) {
            return Fail(ctx, "expected array of tracks", error);
        }
        for (size_t i = 0; i < body["tracks"].size(); ++i) {
            PathGuard item(ctx, fmt::format("[{}]", i));
            AnimationTrack track;
            if (!ReadTrack(body["tracks"][i], out.length, ctx, track, error)) {
                return false;
            }
            out.tracks.push_back(std::move(track));
        }
    }
    if (body.contains("events")) {
        PathGuard guard(ctx, "events");
        if (!body["events"].is_array()) {
            return Fail(ctx, "expected array of events", error);
        }
        for (size_t i = 0; i < body["events"].size(); ++i) {
            PathGuard item(ctx, fmt::format("[{}]", i));
            AnimationEvent event;
            if (!ReadEvent(body["events"][i], out.length, ctx, event, error)) {
                return false;
            }
            out.events.push_back(std::move(event));
        }
        // Events may be written in any order in the file; the stable sort keeps those with equal
        // times in file order.
        std::stable_sort(out.events.begin(), out.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return true;
}

} // namespace engine
