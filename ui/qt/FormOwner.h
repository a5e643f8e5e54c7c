#pragma once

#include <functional>

// What the program's windows know of the application that owns them. The
// application runs each command of a window so that an escaping error
// becomes the error box, and no exception ever unwinds through Qt's frames.
class FormOwner
{
public:
    virtual ~FormOwner() = default;

    virtual void RunCommand(const std::function<void()> &command) noexcept = 0;
};
