/*
 * Picks the address that records are posted to and the certificate file that goes with it, from
 * the command line first and the content record second. One static State holds both sources and
 * the checked result. Endpoint() picks a source, has IsAcceptedEndpoint() judge it with the help
 * of Split(), then keeps the verdict until SetCommandLine() or Reset() clears it. CaFile() is
 * worked out on each call and is not tied to the source that gave the endpoint.
 */
#include "framework/analytics/AnalyticsSettings.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include <fmt/format.h>

#include "engine/content/Resources.h"
#include "engine/log/Log.h"

namespace ZBAnalytics::Analytics {
namespace {

struct State {
    std::string commandEndpoint;
    std::string commandCaFile;
    std::optional<AnalyticsSettingsData> content;
    // Unset means not checked yet; an empty string is a finished check that found no usable
    // endpoint, so a refusal is logged once and not on each call.
    std::optional<std::string> accepted; // the endpoint after the check
};

State& S() {
    static State s_state;
    return s_state;
}

const AnalyticsSettingsData& Content() {
    State& s = S();
    if (!s.content) {
        std::string error;
        // The record is optional: without it the content sets nothing.
        if (const engine::Record* record =
                engine::Resources::LoadRecord(AnalyticsSettings::RESOURCE_PATH, typeid(AnalyticsSettingsData), error)) {
            s.content = *static_cast<const AnalyticsSettingsData*>(record);
        } else {
            // A failed load is kept as an empty record too, so the lookup is not repeated on each
            // call; only Reset() makes it run again.
            s.content = AnalyticsSettingsData{};
        }
    }
    return *s.content;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

struct UrlParts {
    std::string scheme; // lower case
    std::string host;   // lower case, IPv6 with its brackets
    std::string port;
};

std::optional<UrlParts> Split(std::string_view url) {
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        return std::nullopt;
    }
    UrlParts parts;
    parts.scheme = Lower(url.substr(0, schemeEnd));
    std::string_view rest = url.substr(schemeEnd + 3);
    // The host part ends at the first of / ? #, and must be cut off before the search for @, since
    // a path or query may hold an @ of its own.
    rest = rest.substr(0, std::min(rest.find_first_of("/?#"), rest.size()));
    if (const size_t at = rest.rfind('@'); at != std::string_view::npos) {
        rest = rest.substr(at + 1); // credentials are no part of the host
    }
    // An IPv6 host has colons of its own, so the port is looked for only after the closing
    // bracket: "[::1]:8080" gives "[::1]" and "8080".
    if (!rest.empty() && rest.front() == '[') {
        const size_t close = rest.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        parts.host = Lower(rest.substr(0, close + 1));
        rest = rest.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') {
            return std::nullopt;
        }
    } else {
        const size_t colon = rest.find(':');
        parts.host = Lower(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon);
    }
    if (!rest.empty()) {
        parts.port = std::string(rest.substr(1));
        if (parts.port.empty() || parts.port.size() > 5 ||
            !std::all_of(parts.port.begin(), parts.port.end(), [](unsigned char c) { return std::isdigit(c); })) {
            return std::nullopt;
        }
    }
    return parts;
}

// 127.x.y.z written as four decimal numbers up to 255.
bool IsLoopbackV4(const std::string& host) {
    int parts = 0;
    size_t start = 0;
    while (start <= host.size()) {
        const size_t dot = std::min(host.find('.', start), host.size());
        const std::string part = host.substr(start, dot - start);
        // The length and digit tests come before std::stoi, which would throw on letters or on a
        // number too large for an int. "127.1" ends with two parts and is not loopback;
        // "127.0.0.1." fails on its empty last part.
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); }) ||
            std::stoi(part) > 255 || (parts == 0 && part != "127")) {
            return false;
        }
        ++parts;
        start = dot + 1;
        if (dot == host.size()) {
            break;
        }
    }
    return parts == 4;
}

bool IsLoopback(const std::string& host) {
    return host == "localhost" || host == "[::1]" || IsLoopbackV4(host);
}

} // namespace

void AnalyticsSettings::SetCommandLine(std::string endpoint, std::string caFile) {
    State& s = S();
    s.commandEndpoint = std::move(endpoint);
    s.commandCaFile = std::move(caFile);
    s.accepted.reset();
}

bool AnalyticsSettings::IsAcceptedEndpoint(std::string_view url, std::string* why) {
    const auto fail = [why](const char* reason) {
        if (why != nullptr) {
            *why = reason;
        }
        return false;
    };
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 32 || c == 127; })) {
        return fail("the address holds a blank or a control character");
    }
    const std::optional<UrlParts> parts = Split(url);
    if (!parts || parts->host.empty()) {
        return fail("the address has no host");
    }
    if (parts->scheme == "https") {
        return true;
    }
    if (parts->scheme == "http") {
        return IsLoopback(parts->host) ? true : fail("http:// is accepted only to this machine; use https://");
    }
    return fail("only https:// (or http:// to this machine) is accepted");
}

std::string AnalyticsSettings::Describe(std::string_view url) {
    const std::optional<UrlParts> parts = Split(url);
    if (!parts) {
        return "(unreadable address)";
    }
    return parts->scheme + "://" + parts->host + (parts->port.empty() ? "" : ":" + parts->port);
}

std::string AnalyticsSettings::Endpoint() {
    State& s = S();
    if (!s.accepted) {
        // The command line wins outright: if its endpoint is refused, the content's is not tried
        // in its place.
        const std::string& chosen = !s.commandEndpoint.empty() ? s.commandEndpoint : Content().endpoint;
        std::string why;
        if (chosen.empty()) {
            s.accepted = std::string();
        } else if (IsAcceptedEndpoint(chosen, &why)) {
            s.accepted = chosen;
        } else {
            engine::Log::Error(
                fmt::format("Analytics endpoint {} refused: {}; nothing will be sent", Describe(chosen), why));
            s.accepted = std::string();
        }
    }
    return *s.accepted;
}

std::string AnalyticsSettings::CaFile() {
    const State& s = S();
    return !s.commandCaFile.empty() ? s.commandCaFile : Content().caFile;
}

void AnalyticsSettings::Reset() {
    S() = State{};
}

} // namespace ZBAnalytics::Analytics
