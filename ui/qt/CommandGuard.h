#pragma once

#include <functional>

// Runs the commands of the program's windows. The application shell is the
// guard: it runs each command so that an escaping error becomes the error
// box, and no exception ever unwinds through Qt's frames.
class CommandGuard
{
public:
    virtual ~CommandGuard() = default;

    virtual void RunCommand(const std::function<void()> &command) noexcept = 0;
};
