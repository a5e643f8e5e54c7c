#pragma once

#include "ErrorReport.h"
#include "Exception.h"

#include <exception>
#include <string>

// The start-up of every program: nothing escapes its main.
//
// Runs start, which builds the application or creates its windows. An error
// that escapes it goes to report, the program's report of a failed start-up:
// the error itself, or, for anything thrown that is no std::exception, an
// Exception that says kUnknownError. Returns whether start finished; if not,
// the program ends with kStartupFailed. A report that fails in turn (no
// memory left) is given up.
template <class Start, class Report> bool Started(Start &&start, Report &&report) noexcept
{
    try {
        try {
            start();
            return true;
        } catch (const std::exception &error) {
            report(error);
        } catch (...) {
            report(Exception(std::string(kUnknownError)));
        }
    } catch (...) {
    }
    return false;
}

// The exit code of a program whose start-up failed.
inline constexpr int kStartupFailed = 1;
