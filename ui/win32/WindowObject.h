#pragma once

#include "FormOwner.h"

#include <windows.h>

// The object behind one of the program's windows, the base of the three:
// the forms, the notice box and the application's own window.
//
// Its window procedure ties the object to its window on WM_NCCREATE (Create
// passes the object along), hands every message to HandleMessage under the
// owner's guard (FormOwner::RunCommand: an error that escapes is reported and
// the message counts as handled, and no exception unwinds through Windows'
// frames), and lets go of the window on WM_NCDESTROY.
class WindowObject
{
public:
    WindowObject(const WindowObject &) = delete;
    WindowObject &operator=(const WindowObject &) = delete;

    HWND Handle() const noexcept { return handle_; }

protected:
    explicit WindowObject(FormOwner &owner) noexcept : owner_(owner) {}
    // A window still there is destroyed. A derived object whose handler
    // must see its window go destroys it in its own destructor (Destroy).
    virtual ~WindowObject();

    // Registers a window class with this window procedure, once per process:
    // the arrow cursor and the button-face background, and the icons where
    // the window carries the program's. False when Windows refuses it.
    static bool Register(const wchar_t *windowClass, HICON icon = nullptr,
                         HICON smallIcon = nullptr) noexcept;
    // Creates the window with this object behind it; false when Windows
    // refuses.
    bool Create(DWORD exStyle, const wchar_t *windowClass, const wchar_t *title, DWORD style, int x,
                int y, int width, int height, HWND owner) noexcept;
    void Destroy() noexcept;

    // What the window does with a message; by default, what Windows does.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    FormOwner &Owner() const noexcept { return owner_; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam,
                                       LPARAM lParam) noexcept;

    FormOwner &owner_;
    HWND handle_ = nullptr;
};
