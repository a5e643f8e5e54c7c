// The web program's entry: the runtime calls main() once the page and the
// WebAssembly module are ready, and the page calls the two commands when
// their buttons are pressed.

#include "ErrorReport.h"
#include "TForm1.h"
#include "TMessageBox.h"

#include <emscripten/emscripten.h>

#include <exception>

// The page's side is in TForm1.js: it shows the window and gives the opening
// focus.
EM_JS(void, PageShowWindow, (), { RiloPage.showWindow(); });

namespace {

// The application's error report: an error that escapes a command is shown
// in the error box, and the program goes on. No exception crosses into the
// page's script.
template <class Command> void Run(Command command) noexcept
{
    try {
        try {
            command();
        } catch (const std::exception &error) {
            ShowMessageBox(MessageBoxKind::Error, ErrorReportText(MessageOf(error).text));
        } catch (...) {
            ShowMessageBox(MessageBoxKind::Error, ErrorReportText(kUnknownError));
        }
    } catch (...) {
        // Not even the error box could be shown (no memory left): the window
        // stays as the command left it.
    }
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void Button1Click()
{
    Run([] { Form1->Button1Click(); });
}

EMSCRIPTEN_KEEPALIVE void Button2Click()
{
    Run([] { Form1->Button2Click(); });
}

} // extern "C"

int main()
{
    Run([] {
        Form1 = new TForm1;
        PageShowWindow();
    });
    return 0;
}
