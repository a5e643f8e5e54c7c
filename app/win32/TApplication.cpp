#include "TApplication.h"

#include "ApplicationTitle.h"
#include "ErrorBox.h"
#include "ErrorReport.h"
#include "Exception.h"
#include "MessageBoxRule.h"
#include "Utf.h"

#include <commctrl.h>
#include <objbase.h>

#include <algorithm>
#include <utility>

TApplication *Application = nullptr;

namespace {

constexpr wchar_t kWindowClass[] = L"TApplication";

// An error's message in UTF-8. The program's own errors carry UTF-8; the
// run-time's carry the ANSI code page.
std::string Utf8(const ErrorMessage &message)
{
    return message.utf8 ? std::string(message.text) : Narrow(Widen(message.text, CP_ACP));
}

std::wstring ProgramFile()
{
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path;
}

} // namespace

TApplication::TApplication(HINSTANCE instance)
    : WindowObject(static_cast<FormOwner &>(*this)), instance_(instance),
      title_(Widen(ApplicationTitle(), CP_ACP)),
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
    if (!Register(kWindowClass, icon_, smallIcon_))
        throw Exception("ウィンドウ クラス TApplication を登録できません");
    // No size: it is seen only as the task-bar button, and as the place the
    // minimising animation goes to, the centre of the screen.
    if (!Create(0, kWindowClass, title_.c_str(),
                WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                nullptr))
        throw Exception("アプリケーションのウィンドウを作れません");
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
    tooltips_ = std::make_unique<TooltipController>(Handle());
    Application = this;
}

TApplication::~TApplication()
{
    forms_.clear();
    tooltips_.reset();
    Destroy();
    if (Application == this)
        Application = nullptr;
    if (comInitialized_)
        CoUninitialize();
}

int TApplication::Run(int showCommand)
{
    if (showCommand == SW_SHOWMINNOACTIVE) {
        // Only the task-bar button; the window shows once it is restored.
        ShowWindow(Handle(), SW_SHOWMINNOACTIVE);
    } else {
        // The calculator window is shown first: Windows may take the first
        // show command of a process from the way the process was started.
        if (mainForm_)
            ShowWindow(mainForm_,
                       showCommand == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
        ShowWindow(Handle(), SW_SHOWNOACTIVATE);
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
    Dispatch(msg);
    return true;
}

void TApplication::Dispatch(const MSG &msg)
{
    tooltips_->Take(msg);
    if (!TForm::PreTranslate(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void TApplication::Minimize()
{
    for (const auto &form : forms_)
        if (form->Handle())
            ShowWindow(form->Handle(), SW_HIDE);
    DefWindowProcW(Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void TApplication::Restore()
{
    DefWindowProcW(Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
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

void TApplication::RunCommand(const std::function<void()> &command) noexcept
{
    // A message in UTF-8 is shown without a copy: it may quote a field of
    // any size.
    RunReported(command, [this](const ErrorMessage &message) {
        if (message.utf8)
            ShowException(message.text);
        else
            ShowException(Utf8(message));
    });
}

void TApplication::ShowException(std::string_view message) noexcept
{
    HWND owner = GetActiveWindow();
    if (!owner)
        owner = mainForm_ ? mainForm_ : Handle();
    try {
        ShowErrorBox(owner, title_, {}, message, 0, messageBox_);
    } catch (...) {
        // No memory for the text: the one made when the application started.
        messageBox_(owner, unknownErrorText_.c_str(), title_.c_str(), MB_OK | MB_ICONSTOP);
    }
}

void TApplication::ShowStartupFailure(const std::exception &error) noexcept
{
    ShowStartupFailure(error, ProgramFile(), &MessageBoxW);
}

void TApplication::ShowStartupFailure(const std::exception &error, const std::wstring &programFile,
                                      MessageBoxFunction function) noexcept
{
    try {
        const std::string heading = StartupFailureHeading(Narrow(programFile), ClassNameOf(error));
        ShowErrorBox(nullptr, Widen(kStartupFailureTitle), heading, Utf8(MessageOf(error)),
                     MB_TASKMODAL, function);
    } catch (...) {
        // No memory for any text: the system's own title.
        function(nullptr, L"", nullptr, MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    }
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
    case WM_TIMER:
        if (tooltips_ && tooltips_->Elapsed(wParam))
            return 0;
        break;
    case WM_ACTIVATEAPP:
        // Activated or deactivated: no tooltip outlives it.
        if (tooltips_)
            tooltips_->Cancel();
        break;
    case WM_QUERYENDSESSION:
        return TRUE; // nothing to save, nothing to ask
    case WM_ENDSESSION:
        // Windows is logging off or shutting down: the program has nothing
        // to save and ends at once, successfully.
        if (wParam)
            exitProcess_(0);
        return 0;
    default:
        break;
    }
    return WindowObject::HandleMessage(message, wParam, lParam);
}
