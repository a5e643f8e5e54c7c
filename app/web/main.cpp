// The web program's entry: the runtime calls main() once the page and the
// WebAssembly module are ready, and the page calls the two commands when
// their buttons are pressed.

#include "ApplicationTitleRule.h"
#include "ErrorReport.h"
#include "PageText.h"
#include "TForm1.h"
#include "TMessageBox.h"

#include <emscripten/emscripten.h>

#include <exception>

// The page's side is in TForm1.js: it shows the window and gives the opening
// focus.
EM_JS(void, PageShowWindow, (), { RiloPage.showWindow(); });
// The page's address stands for the program file; the page is titled as the
// program is on the desktop, and lower-cases the way the browser does.
EM_JS(char *, PagePath, (), { return RiloPage.newUTF8(RiloApplication.path()); });
EM_JS(char *, PageLowerCase, (const char *text, std::size_t size),
      { return RiloPage.newUTF8(UTF8ToString(text, size).toLowerCase()); });
EM_JS(void, PageSetTitle, (const char *title), { document.title = UTF8ToString(title); });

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
        // An address that names no file (a folder's) keeps the title the
        // page was built with.
        const std::string title =
            ApplicationTitleOf(TakePageText(PagePath()), [](std::string_view rest) {
                return TakePageText(PageLowerCase(rest.data(), rest.size()));
            });
        if (!title.empty())
            PageSetTitle(title.c_str());
        Form1 = new TForm1;
        PageShowWindow();
    });
    return 0;
}
