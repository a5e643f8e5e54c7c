#pragma once

#include <functional>

// What the page's window knows of the application that owns it. The
// application runs each command of the window so that an escaping error
// becomes the error box, and no exception ever crosses into the page's script.
class FormOwner
{
public:
    virtual ~FormOwner() = default;

    virtual void RunCommand(const std::function<void()> &command) noexcept = 0;
};
