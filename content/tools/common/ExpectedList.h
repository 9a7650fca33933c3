#pragma once
// The build passes each generator the names of the files it expects; a generator that makes another
// set fails the build with both differences listed, so the build's list and the generator never drift.

#include <cstdio>
#include <set>
#include <string>

namespace gentools {

// True when `made` is `expected`; otherwise prints "<tool>: the build's list of <what> differs ..."
// with the names on each side alone, and returns false.
inline bool SameAsExpected(const char* tool, const char* what, const std::set<std::string>& expected,
                           const std::set<std::string>& made) {
    if (expected == made) {
        return true;
    }
    std::fprintf(stderr, "%s: the build's list of %s differs from the generator's:\n", tool, what);
    for (const std::string& name : made) {
        if (!expected.contains(name)) {
            std::fprintf(stderr, "  made but not listed: %s\n", name.c_str());
        }
    }
    for (const std::string& name : expected) {
        if (!made.contains(name)) {
            std::fprintf(stderr, "  listed but not made: %s\n", name.c_str());
        }
    }
    return false;
}

}  // namespace gentools
