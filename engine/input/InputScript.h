#pragma once
// Scripted input for tests and headless runs: a UTF-8 text file, one event per line, '#' comments.
//
//   AT DOWN X Y     AT MOVE X Y     AT UP     AT BACK     AT CLICK PATH     AT QUIT
//
// AT is unscaled seconds since start ("1.25", at most MAX_TIME) or a frame number ("f90", at most
// MAX_FRAME); X and Y are pixels with the origin bottom-left, within +-MAX_PIXEL; PATH is an object's
// scene path ("GameScreen/CopScene/PullOverButton"). A UTF-8 byte-order mark at the start is skipped.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;

struct InputEvent {
    enum class Kind { Down, Move, Up, Back, Click, Quit };
    Kind kind = Kind::Down;
    bool byFrame = false;
    double time = 0.0;   // seconds, when !byFrame
    int64_t frame = 0;   // when byFrame
    float x = 0.0f;
    float y = 0.0f;
    std::string path;    // Click
    int line = 0;
};

class InputScript {
public:
    static constexpr double MAX_TIME = 365.0 * 24 * 3600;   // a year of play
    static constexpr int64_t MAX_FRAME = 1'000'000'000'000; // 500 years at 60 fps
    static constexpr double MAX_PIXEL = 100000.0;

    // Parses `text`; on a malformed line returns nullopt with "<file>:<line>: <what was expected>".
    static std::optional<InputScript> Parse(const std::string& text, const std::string& fileName, std::string& error);
    static std::optional<InputScript> Load(const std::string& file, std::string& error);

    // Clicks on an object by scene path; set by the UI event system. Returns false when the path
    // names nothing clickable (logged by the caller).
    using ClickHandler = std::function<bool(World&, const std::string& path, std::string& error)>;
    static void SetClickHandler(ClickHandler handler);
    // Clicks `path` now through the installed handler (the autoplay bot's taps); false with `error`
    // when nothing is installed or the object cannot take the click.
    static bool Click(World& world, const std::string& path, std::string& error);

    // Feeds every event due before the frame that starts at `unscaledTime` / `frame` into Input
    // (clicks through the click handler). Call before Input::BeginFrame. A click that cannot land is
    // logged and kept in errors(); the run goes on.
    void Apply(World& world, double unscaledTime, int64_t frame);
    // "<file>:<line>: CLICK <path>: <why>" for every scripted click that did not land.
    const std::vector<std::string>& errors() const { return m_errors; }
    bool finished() const { return m_next >= m_events.size(); }
    const std::vector<InputEvent>& events() const { return m_events; }

private:
    std::vector<InputEvent> m_events;  // in file order; times must not go backwards
    size_t m_next = 0;
    std::string m_fileName;
    std::vector<std::string> m_errors;
};

}  // namespace engine
