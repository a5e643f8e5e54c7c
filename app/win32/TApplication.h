#pragma once

#include "ErrorBox.h"
#include "FormOwner.h"
#include "TForm.h"
#include "TooltipController.h"

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The application: its title, its icon and its one task-bar button, the main
// window and the message loop, and the error report through which every error
// that escapes a command reaches the user.
//
// The task-bar button belongs to a window of the application's own, titled
// with the application title, that never shows on the screen; it owns the
// calculator window, which therefore has no button of its own. Minimising the
// application from the button hides the calculator window, restoring it shows
// the window again.
class TApplication : public FormOwner, private WindowObject
{
public:
    explicit TApplication(HINSTANCE instance);
    ~TApplication() override;
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    // Creates a window of that class, owned by the application, and stores it
    // in reference. The first window created is the main window.
    template <class Form> void CreateForm(Form *&reference)
    {
        auto form = std::make_unique<Form>(*this);
        reference = form.get();
        if (!mainForm_)
            mainForm_ = form->Handle();
        forms_.push_back(std::move(form));
    }

    // Shows the main window in the state the show command asks for and runs
    // the message loop until the program ends; returns the exit code.
    int Run(int showCommand);

    // Takes one message off the queue and handles it as the loop does; false
    // once the program has been asked to end.
    bool ProcessMessage();
    // Handles a message taken off the queue: the tooltips see it, a window's
    // keys are handled, the rest is translated and dispatched.
    void Dispatch(const MSG &msg);

    TooltipController &Tooltips() noexcept { return *tooltips_; }

    HWND Handle() const noexcept override { return WindowObject::Handle(); }
    const std::wstring &Title() const noexcept override { return title_; }
    void RunCommand(const std::function<void()> &command) noexcept override;
    void FormDestroyed(HWND form) noexcept override;

    // The error report: the message (UTF-8) in the error box, titled with the
    // application title. The program goes on.
    void ShowException(std::string_view message) noexcept;

    // The report of an error that stopped the start-up, in a task-modal error
    // box titled "アプリケーション エラー" that names this program's file; or
    // that file, shown by that function (the tests').
    static void ShowStartupFailure(const std::exception &error) noexcept;
    static void ShowStartupFailure(const std::exception &error, const std::wstring &programFile,
                                   MessageBoxFunction function) noexcept;

    // The system's message box. Tests put a recorder in its place.
    void SetMessageBoxFunction(MessageBoxFunction function) noexcept { messageBox_ = function; }

    // How the process ends when Windows ends the session. Tests put a
    // recorder in its place.
    using ExitProcessFunction = void(WINAPI *)(UINT);
    void SetExitProcessFunction(ExitProcessFunction function) noexcept { exitProcess_ = function; }

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Minimize();
    void Restore();

    HINSTANCE instance_;
    std::wstring title_;
    std::wstring unknownErrorText_; // the error box's text when there is no memory for another
    HICON icon_ = nullptr;
    HICON smallIcon_ = nullptr;
    bool comInitialized_ = false;
    HWND mainForm_ = nullptr;
    std::vector<std::unique_ptr<TForm>> forms_;
    std::unique_ptr<TooltipController> tooltips_;
    MessageBoxFunction messageBox_ = &MessageBoxW;
    ExitProcessFunction exitProcess_ = &ExitProcess;
    int exitCode_ = 0;
};

// The application, while it exists.
extern TApplication *Application;
