/*
 * Ties each program window to its object: Register installs one shared procedure, Create hands the
 * object to CreateWindowExW, and the procedure binds them on WM_NCCREATE, runs later messages
 * through the owner's RunCommand into the virtual HandleMessage, and unbinds on WM_NCDESTROY.
 */
#include "WindowObject.h"

WindowObject::~WindowObject()
{
    // Runs in the base destructor, so messages sent while the window goes reach only this class's
    // HandleMessage, not a derived one.
    Destroy();
}

bool WindowObject::Register(const wchar_t *windowClass, HICON icon, HICON smallIcon) noexcept
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW info{};
    // A class already registered keeps its first procedure and icons; the arguments are then
    // ignored.
    if (GetClassInfoExW(instance, windowClass, &info))
        return true;
    info.cbSize = sizeof info;
    info.lpfnWndProc = &WindowObject::WindowProc;
    info.hInstance = instance;
    info.hIcon = icon;
    info.hIconSm = smallIcon;
    info.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    info.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    info.lpszClassName = windowClass;
    return RegisterClassExW(&info) != 0;
}

bool WindowObject::Create(DWORD exStyle, const wchar_t *windowClass, const wchar_t *title,
                          DWORD style, int x, int y, int width, int height, HWND owner) noexcept
{
    return CreateWindowExW(exStyle, windowClass, title, style, x, y, width, height, owner, nullptr,
                           GetModuleHandleW(nullptr), this) != nullptr;
}

void WindowObject::Destroy() noexcept
{
    // handle_ is cleared on WM_NCDESTROY, so a second call does nothing.
    if (handle_)
        DestroyWindow(handle_);
}

LRESULT WindowObject::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(handle_, message, wParam, lParam);
}

LRESULT CALLBACK WindowObject::WindowProc(HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam) noexcept
{
    // WM_NCCREATE is the first message that carries the object.
    if (message == WM_NCCREATE) {
        auto *object =
            static_cast<WindowObject *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
        object->handle_ = window;
    }
    auto *object = reinterpret_cast<WindowObject *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages sent before WM_NCCREATE, such as WM_GETMINMAXINFO, find no object and get the
    // default handling.
    if (!object)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // WM_NCDESTROY is the window's last message: it never reaches HandleMessage, and the
        // object forgets the handle.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        object->handle_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // One reference into this frame: the guard's function object holds it
    // without allocating, for every message.
    struct
    {
        WindowObject *object;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        // Stays 0 if the handler does not complete.
        LRESULT result = 0;
    } call{object, message, wParam, lParam};
    object->owner_.RunCommand([&call] {
        call.result = call.object->HandleMessage(call.message, call.wParam, call.lParam);
    });
    return call.result;
}
