/*
 * Turns a failed check into one logged error, followed by the way out that belongs to the macro:
 * return, return a value, abort or carry on. The macros pass the condition's source text and the
 * call site to ReportFailure, which hands the formatted line to Log::Error. They have to be
 * macros, because the return must leave the caller's function and __func__, __FILE__ and __LINE__
 * must name the place of use.
 */
#pragma once
// Two tiers of failure checks. ENGINE_ASSERT is for programming errors: it aborts in debug builds
// and logs once per call site in release. ENGINE_FAIL_COND / ENGINE_FAIL_COND_V are for bad content
// and misuse: they log the function, file and condition as an error and return the neutral value.

#include <cstdlib>

#include "engine/log/Log.h"

namespace engine::detail {
void ReportFailure(const char* kind, const char* condition, const char* function, const char* file, int line);
}

// The condition describes the failure, the reverse of ENGINE_ASSERT: ENGINE_FAIL_COND(index < 0)
// logs and returns when index is -1. The do/while wrapper makes the expansion one statement, so it
// can stand in an unbraced if that has an else.
#define ENGINE_FAIL_COND(cond)                                                                  \
    do {                                                                                        \
        if (cond) [[unlikely]] {                                                                \
            ::engine::detail::ReportFailure("Condition failed", #cond, __func__, __FILE__, __LINE__); \
            return;                                                                             \
        }                                                                                       \
    } while (false)

// retval is evaluated only on the failing path, after the report is logged.
#define ENGINE_FAIL_COND_V(cond, retval)                                                        \
    do {                                                                                        \
        if (cond) [[unlikely]] {                                                                \
            ::engine::detail::ReportFailure("Condition failed", #cond, __func__, __FILE__, __LINE__); \
            return retval;                                                                      \
        }                                                                                       \
    } while (false)

#ifndef NDEBUG
#define ENGINE_ASSERT(cond)                                                                     \
    do {                                                                                        \
        if (!(cond)) [[unlikely]] {                                                             \
            ::engine::detail::ReportFailure("Assertion failed", #cond, __func__, __FILE__, __LINE__); \
            std::abort();                                                                       \
        }                                                                                       \
    } while (false)
#else
// Each expansion owns its flag, so a check that fails every frame logs once while other checks
// still report. The flag is set before reporting, so a log listener that trips the same check does
// not report it again. Execution continues past the failure.
#define ENGINE_ASSERT(cond)                                                                     \
    do {                                                                                        \
        static bool s_reported = false;                                                         \
        if (!(cond) && !s_reported) [[unlikely]] {                                              \
            s_reported = true;                                                                  \
            ::engine::detail::ReportFailure("Assertion failed", #cond, __func__, __FILE__, __LINE__); \
        }                                                                                       \
    } while (false)
#endif
