#pragma once

#include <windows.h>

#include <functional>
#include <string>

// What the program's windows know of the application that owns them: the
// window they belong to on the task bar, the application title, the guard
// their commands run under, and word that a window has gone.
class FormOwner
{
public:
    virtual ~FormOwner() = default;

    // The application's own window: the owner of every other window, and the
    // one that carries the task-bar button.
    virtual HWND Handle() const noexcept = 0;
    virtual const std::wstring &Title() const noexcept = 0;

    // Runs a command of a window, or its handling of a message: an error
    // that escapes it goes to the error box, and nothing escapes.
    virtual void RunCommand(const std::function<void()> &command) noexcept = 0;

    virtual void FormDestroyed(HWND form) noexcept = 0;
};
