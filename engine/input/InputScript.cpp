/*
 * Turns a text script into a list of events and replays it against the running game. Load reads a
 * file and hands it to Parse, which checks each line and gives up on the whole script at the first
 * bad one. Apply then walks the list with a cursor that only moves forward, sending pointer and
 * back events to Input, quits to the world and clicks to a handler shared by all scripts. That
 * handler must be installed before a click comes due, or the click is recorded as an error.
 */
#include "engine/input/InputScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

InputScript::ClickHandler& Handler() {
    static InputScript::ClickHandler s_handler;
    return s_handler;
}

// Plain decimal text ("1.25", "-3", "2e1"); no hexadecimal, infinity or NaN.
bool ParseNumber(const std::string& token, double& out) {
    const char* begin = token.data();
    const char* end = token.data() + token.size();
    // from_chars does not accept a leading plus sign, so it is stepped over here.
    if (begin != end && *begin == '+') {
        ++begin;
    }
    const auto [ptr, error] = std::from_chars(begin, end, out, std::chars_format::general);
    // Requiring the whole token to be used rejects "1.25s" and "0x10", which stop early at 's' and
    // 'x'. The finite check is needed because from_chars itself reads "inf" and "nan".
    return begin != end && error == std::errc() && ptr == end && std::isfinite(out);
}

// Digits only, at most `max`.
bool ParseFrame(const std::string& digits, int64_t max, int64_t& out) {
    // from_chars would take a minus sign, so "-5" has to be turned away before it.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const auto [ptr, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    return error == std::errc() && ptr == digits.data() + digits.size() && out <= max;
}

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

}  // namespace

// Replaces the handler for every script; an empty one uninstalls it, and Click then returns false.
void InputScript::SetClickHandler(ClickHandler handler) { Handler() = std::move(handler); }

bool InputScript::Click(World& world, const std::string& path, std::string& error) {
    if (!Handler()) {
        error = "no UI event system takes clicks";
        return false;
    }
    return Handler()(world, path, error);
}

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& fileName,
                                              std::string& error) {
    InputScript script;
    script.m_fileName = fileName;
    std::istringstream lines(text.starts_with(UTF8_BOM) ? text.substr(UTF8_BOM.size()) : text);
    std::string line;
    int number = 0;
    // Starting below zero lets the first event be at 0 or f0. Times and frames are ordered
    // separately, never against each other: after "f90 UP", a line "1.0 BACK" is accepted, but
    // Apply holds it until frame 90 has released the event before it.
    double lastTime = -1.0;
    int64_t lastFrame = -1;
    while (std::getline(lines, line)) {
        ++number;
        // The cut is made at any '#', even inside a word, so a click path cannot contain one.
        if (const size_t hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        // Splitting on whitespace also drops the '\r' of Windows line endings, and means a path
        // with a space becomes two tokens and fails the CLICK count check.
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string w; words >> w;) {
            tokens.push_back(w);
        }
        if (tokens.empty()) {
            continue;
        }
        auto fail = [&](const std::string& what) {
            error = fmt::format("{}:{}: {}", fileName, number, what);
            return std::nullopt;
        };
        InputEvent e;
        e.line = number;
        const std::string& at = tokens[0];
        // A lone "f" falls through to the number branch and gets the message that explains both
        // forms.
        if (at.size() > 1 && (at[0] == 'f' || at[0] == 'F')) {
            const std::string digits = at.substr(1);
            if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
                return fail("expected a frame number after 'f' (for example f90)");
            }
            // The digits are already checked, so failure here means the number is too large,
            // including one that overflows 64 bits.
            if (!ParseFrame(digits, MAX_FRAME, e.frame)) {
                return fail(fmt::format("a frame must be at most f{}", MAX_FRAME));
            }
            e.byFrame = true;
            if (e.frame < lastFrame) {
                return fail("frames must not go backwards");
            }
            lastFrame = e.frame;
        } else {
            if (!ParseNumber(at, e.time)) {
                return fail("expected a time in seconds (for example 1.25) or a frame (f90)");
            }
            if (e.time < 0 || e.time > MAX_TIME) {
                return fail(fmt::format("a time must be from 0 to {:.0f} seconds", MAX_TIME));
            }
            // Equal times pass, and such events keep their file order.
            if (e.time < lastTime) {
                return fail("times must not go backwards");
            }
            lastTime = e.time;
        }
        if (tokens.size() < 2) {
            return fail("expected an event: DOWN, MOVE, UP, BACK, CLICK or QUIT");
        }
        const std::string& kind = tokens[1];
        if (kind == "DOWN" || kind == "MOVE") {
            double x = 0;
            double y = 0;
            if (tokens.size() != 4 || !ParseNumber(tokens[2], x) || !ParseNumber(tokens[3], y)) {
                return fail(fmt::format("expected '{} X Y' with X and Y in pixels", kind));
            }
            // Checked as double before narrowing; at 100000 a float still resolves 1/128 of a
            // pixel.
            if (std::fabs(x) > MAX_PIXEL || std::fabs(y) > MAX_PIXEL) {
                return fail(fmt::format("X and Y must be from -{0:.0f} to {0:.0f} pixels", MAX_PIXEL));
            }
            e.kind = kind == "DOWN" ? InputEvent::Kind::Down : InputEvent::Kind::Move;
            e.x = static_cast<float>(x);
            e.y = static_cast<float>(y);
        } else if (kind == "UP" || kind == "BACK" || kind == "QUIT") {
            if (tokens.size() != 2) {
                return fail(fmt::format("expected nothing after {}", kind));
            }
            e.kind = kind == "UP" ? InputEvent::Kind::Up : kind == "BACK" ? InputEvent::Kind::Back : InputEvent::Kind::Quit;
        } else if (kind == "CLICK") {
            if (tokens.size() != 3) {
                return fail("expected 'CLICK PATH' with the object's scene path");
            }
            e.kind = InputEvent::Kind::Click;
            e.path = tokens[2];
        } else {
            return fail(fmt::format("unknown event '{}': expected DOWN, MOVE, UP, BACK, CLICK or QUIT", kind));
        }
        script.m_events.push_back(std::move(e));
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& file, std::string& error) {
    // Binary mode passes the bytes on unchanged, so line endings are left to Parse.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot open input script", file);
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), file, error);
}

void InputScript::Apply(World& world, double unscaledTime, int64_t frame) {
    // Small tolerance so that "1.0" at a 1/60 step lands on frame 60, not 61.
    constexpr double EPSILON = 1e-6;
    // One call can feed several events. If DOWN at 1.0 and UP at 1.01 both come due in it, the
    // next BeginFrame reports press and release in the same frame.
    while (m_next < m_events.size()) {
        const InputEvent& e = m_events[m_next];
        // Comparing with <= rather than equality means an event whose exact frame or time was
        // passed over still fires on the next call.
        const bool due = e.byFrame ? e.frame <= frame : e.time <= unscaledTime + EPSILON;
        if (!due) {
            break;
        }
        // Advancing before dispatch means each event is tried once; a click that fails is not
        // repeated on the next frame.
        ++m_next;
        switch (e.kind) {
        case InputEvent::Kind::Down: Input::PointerDown({e.x, e.y}); break;
        case InputEvent::Kind::Move: Input::PointerMove({e.x, e.y}); break;
        case InputEvent::Kind::Up: Input::PointerUp(); break;
        case InputEvent::Kind::Back: Input::Back(); break;
        // Only sets a request on the world, so later events due in this call are still fed.
        case InputEvent::Kind::Quit: world.RequestQuit(); break;
        // Clicks run at once inside this call, whereas pointer events wait for BeginFrame. A CLICK
        // listed after a DOWN in the same batch therefore acts before the game can see that press.
        case InputEvent::Kind::Click: {
            std::string error;
            if (Click(world, e.path, error)) {
                break;
            }
            m_errors.push_back(fmt::format("{}:{}: CLICK {}: {}", m_fileName, e.line, e.path, error));
            Log::Error(fmt::format("Input script line {}: CLICK {}: {}", e.line, e.path, error));
            break;
        }
        }
    }
}

}  // namespace engine
