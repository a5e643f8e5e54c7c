#pragma once

#include "ApplicationTitle.h"
#include "StartupGuard.h"

#include <cstdio>
#include <exception>
#include <optional>

// One line on standard error, under the application title: where there is no
// application to show a box.
inline void PrintCannotStart(int argc, char **argv, const char *why) noexcept
{
    try {
        std::fprintf(stderr, "%s: cannot start: %s\n",
                     ApplicationTitle(ProgramFile(argc, argv)).toLocal8Bit().constData(), why);
    } catch (...) {
        std::fprintf(stderr, "rilo_mj: cannot start: %s\n", why);
    }
}

// Runs the program: builds the application, lets start create its windows,
// and runs the message loop; returns the exit code.
//
// An error while the windows are created is reported in the start-up failure
// box (Started). Should the application itself not be built, or the box
// fail, one line goes to standard error instead.
template <class Application, class Start>
int RunProgram(int &argc, char **argv, Start start) noexcept
{
    const auto cannotStart = [&](const std::exception &error) {
        PrintCannotStart(argc, argv, error.what());
    };
    std::optional<Application> application;
    if (!Started([&] { application.emplace(argc, argv); }, cannotStart) ||
        !Started([&] { start(*application); },
                 [&](const std::exception &error) {
                     Started([&] { application->ShowStartupFailure(error); }, cannotStart);
                 }))
        return kStartupFailed;
    int exitCode = kStartupFailed;
    Started([&] { exitCode = application->Run(); }, cannotStart);
    return exitCode;
}
