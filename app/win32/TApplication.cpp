#include "TApplication.h"

#include "ApplicationTitle.h"
#include "ErrorReport.h"
#include "Exception.h"
#include "MessageFontDC.h"
#include "Utf.h"
#include "WindowClass.h"
#include "WindowProcGuard.h"

#include <commctrl.h>
#include <objbase.h>

#include <algorithm>
#include <utility>

TApplication *Application = nullptr;

namespace {

constexpr wchar_t kWindowClass[] = L"TApplication";

// An error's message in UTF-16. The program's own errors carry UTF-8; the
// run-time's carry the ANSI code page.
std::wstring Message(const std::exception &error)
{
    const ErrorMessage message = MessageOf(error);
    return Widen(message.text, message.utf8 ? CP_UTF8 : CP_ACP);
}

std::wstring ProgramFile()
{
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path;
}

// The box's text, cut to what it shows; the "." rule is applied to the UTF-8
// message, where it is stated.
std::wstring ShownReport(const std::wstring &message)
{
    return Widen(ErrorReportText(ShownText(Narrow(message), TApplication::Capacity())));
}

} // namespace

TApplication::TApplication(HINSTANCE instance)
    : instance_(instance), title_(Widen(ApplicationTitle(), CP_ACP)),
      unknownErrorText_(Widen(ErrorReportText(kUnknownError)))
{
    // COM, for the accessible names the windows give their fields (oleacc).
    comInitialized_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);

    icon_ = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                          GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                                          LR_SHARED));
    smallIcon_ = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    // Shared icons live as long as the program: the window class keeps them.
    if (!RegisterWindowClass(kWindowClass, &TApplication::WindowProc, icon_, smallIcon_))
        throw Exception("ウィンドウ クラス TApplication を登録できません");
    // No size: it is seen only as the task-bar button, and as the place the
    // minimising animation goes to, the centre of the screen.
    handle_ = CreateWindowExW(0, kWindowClass, title_.c_str(),
                              WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                              GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2,
                              0, 0, nullptr, nullptr, instance, this);
    if (!handle_)
        throw Exception("アプリケーションのウィンドウを作れません");
    SendMessageW(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageW(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
    Application = this;
}

TApplication::~TApplication()
{
    forms_.clear();
    if (handle_)
        DestroyWindow(handle_);
    if (Application == this)
        Application = nullptr;
    if (comInitialized_)
        CoUninitialize();
}

int TApplication::Run(int showCommand)
{
    if (showCommand == SW_SHOWMINNOACTIVE) {
        // Only the task-bar button; the window shows once it is restored.
        ShowWindow(handle_, SW_SHOWMINNOACTIVE);
    } else {
        // The calculator window is shown first: Windows may take the first
        // show command of a process from the way the process was started.
        if (mainForm_)
            ShowWindow(mainForm_,
                       showCommand == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
        ShowWindow(handle_, SW_SHOWNOACTIVATE);
        if (mainForm_)
            SetForegroundWindow(mainForm_);
    }
    while (ProcessMessage()) {
    }
    return exitCode_;
}

bool TApplication::ProcessMessage()
{
    MSG msg;
    const BOOL result = GetMessageW(&msg, nullptr, 0, 0);
    if (result == 0) {
        exitCode_ = static_cast<int>(msg.wParam);
        return false;
    }
    if (result < 0)
        return false;
    if (!TForm::PreTranslate(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

void TApplication::Minimize()
{
    for (const auto &form : forms_)
        if (form->Handle())
            ShowWindow(form->Handle(), SW_HIDE);
    DefWindowProcW(handle_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void TApplication::Restore()
{
    DefWindowProcW(handle_, WM_SYSCOMMAND, SC_RESTORE, 0);
    if (mainForm_) {
        ShowWindow(mainForm_, SW_SHOW);
        SetForegroundWindow(mainForm_);
    }
}

void TApplication::FormDestroyed(HWND form) noexcept
{
    // Closing the main window is never refused, and it ends the program.
    if (form == mainForm_) {
        mainForm_ = nullptr;
        PostQuitMessage(0);
    }
}

void TApplication::HandleException() noexcept
{
    std::wstring message;
    try {
        try {
            throw;
        } catch (const std::exception &error) {
            message = Message(error);
        }
    } catch (...) {
        message = Widen(kUnknownError);
    }
    ShowException(message);
}

BoxCapacity TApplication::Capacity()
{
    SIZE digit{}, wide{};
    {
        const MessageFontDC dc;
        GetTextExtentPoint32W(dc.Handle(), L"0", 1, &digit);
        GetTextExtentPoint32W(dc.Handle(), L"\u3000", 1, &wide);
    }
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    // A column is a digit wide, or half a full-width character where that is
    // wider; the icon, the button, the margins and a title bar take about ten
    // lines.
    const LONG column = std::max({digit.cx, (wide.cx + 1) / 2, LONG{1}});
    const LONG line = std::max({digit.cy, wide.cy, LONG{1}});
    const LONG width = (area.right - area.left) / 2 - GetSystemMetrics(SM_CXICON) * 2;
    const LONG height = (area.bottom - area.top) - 10 * line;
    // The system's box breaks lines between words only.
    return {static_cast<std::size_t>(std::max(width / column, LONG{1})),
            static_cast<std::size_t>(std::max(height / line, LONG{2})), false};
}

void TApplication::ShowException(const std::wstring &message) noexcept
{
    HWND owner = GetActiveWindow();
    if (!owner)
        owner = mainForm_ ? mainForm_ : handle_;
    try {
        messageBox_(owner, ShownReport(message).c_str(), title_.c_str(), MB_OK | MB_ICONSTOP);
    } catch (...) {
        // No memory for the text: the one made when the application started.
        messageBox_(owner, unknownErrorText_.c_str(), title_.c_str(), MB_OK | MB_ICONSTOP);
    }
}

std::wstring TApplication::StartupFailureText(const std::exception &error,
                                              const std::wstring &programFile)
{
    return Widen(::StartupFailureText(Narrow(programFile), ClassNameOf(error),
                                      ShownText(Narrow(Message(error)), Capacity())));
}

void TApplication::ShowStartupFailure(const std::exception &error) noexcept
{
    const std::wstring title = Widen(kStartupFailureTitle);
    try {
        MessageBoxW(nullptr, StartupFailureText(error, ProgramFile()).c_str(), title.c_str(),
                    MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    } catch (...) {
        // No memory for any text: the system's own title.
        MessageBoxW(nullptr, L"", nullptr, MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    }
}

LRESULT CALLBACK TApplication::WindowProc(HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam) noexcept
{
    auto *application = WindowObject(window, message, lParam, &TApplication::handle_);
    if (!application)
        return DefWindowProcW(window, message, wParam, lParam);
    return GuardWindowProc(*application,
                           [&] { return application->HandleMessage(message, wParam, lParam); });
}

LRESULT TApplication::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SYSCOMMAND:
        // What the task-bar button's menu and clicks ask of the application.
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
            Minimize();
            return 0;
        case SC_RESTORE:
            Restore();
            return 0;
        case SC_CLOSE:
            if (mainForm_)
                PostMessageW(mainForm_, WM_CLOSE, 0, 0);
            return 0;
        default:
            break;
        }
        break;
    case WM_CLOSE:
        if (mainForm_)
            PostMessageW(mainForm_, WM_CLOSE, 0, 0);
        return 0;
    case WM_ACTIVATE:
        // Activated through its task-bar button: the calculator window is
        // the one to work in.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam) && mainForm_ &&
            IsWindowVisible(mainForm_) && IsWindowEnabled(mainForm_))
            SetActiveWindow(mainForm_);
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE; // nothing to save, nothing to ask
    case WM_ENDSESSION:
        // Windows is logging off or shutting down: the program has nothing
        // to save and ends at once, successfully.
        if (wParam)
            exitProcess_(0);
        return 0;
    case WM_NCDESTROY: {
        HWND window = std::exchange(handle_, nullptr);
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    default:
        break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}
