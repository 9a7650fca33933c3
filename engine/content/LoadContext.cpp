/*
 * Formats content errors with their file and JSON path, and runs the references that were
 * postponed during reading. Each fixup carries the path saved when it was deferred, because the
 * path stack has moved on by then.
 */
#include "engine/content/LoadContext.h"

#include <fmt/format.h>

namespace engine {

std::string LoadContext::path() const {
    std::string p;
    for (const auto& segment : m_path) {
        // Index segments attach without a dot: "objects", "[2]", "fields" gives
        // "objects[2].fields". Segments must not be empty, as front() is read.
        if (!p.empty() && segment.front() != '[') {
            p += '.';
        }
        p += segment;
    }
    return p.empty() ? "(root)" : p;
}

std::string LoadContext::Error(const std::string& message) const {
    // An error built deeper down already names the file: pass it through unchanged.
    if (message.rfind(m_file + ": ", 0) == 0) {
        return message;
    }
    return fmt::format("{}: {}: {}", m_file, path(), message);
}

bool LoadContext::ResolveDeferred(std::string& error) {
    for (auto& fixup : m_fixups) {
        std::string message;
        if (!fixup.run(message)) {
            error = fmt::format("{}: {}: {}", m_file, fixup.path, message);
            return false;
        }
    }
    // Reached only when all fixups succeed; after a failure the list is kept whole.
    m_fixups.clear();
    return true;
}

}  // namespace engine
