// The web program's entry: the runtime calls main() once the page and the
// WebAssembly module are ready; the application owns the window and runs its
// commands, and drives the tooltips.

#include "ApplicationTitleRule.h"
#include "ErrorReport.h"
#include "MessageBoxRule.h"
#include "PageText.h"
#include "TForm1.h"
#include "TMessageBox.h"
#include "TooltipRule.h"

#include <emscripten/emscripten.h>

#include <functional>
#include <string>

// The page's side is in TForm1.js: the program has started, and carries out
// the commands asked for meanwhile.
EM_JS(void, PageProgramStarted, (), { RiloPage.programStarted(); });
// The page's address stands for the program file; the page is titled as the
// program is on the desktop, and lower-cases the way the browser does.
EM_JS(char *, PagePath, (), { return allocateUTF8(RiloApplication.path()); });
EM_JS(char *, PageLowerCase, (const char *text, std::size_t size),
      { return allocateUTF8(UTF8ToString(text, size).toLowerCase()); });
EM_JS(void, PageSetTitle, (const char *title), { document.title = UTF8ToString(title); });
// The tooltips: the page runs the timers and draws the tooltip of a button,
// numbered from 1 in the page's order (TApplication.js).
EM_JS(void, PageStartTimer, (int timer, int milliseconds),
      { RiloApplication.startTimer(timer, milliseconds); });
EM_JS(void, PageStopTimer, (int timer), { RiloApplication.stopTimer(timer); });
EM_JS(void, PageShowTooltip, (int button), { RiloApplication.showTooltip(button); });
// Where the pointer is, the shown tooltip's size and the page's, in CSS pixels:
// six numbers into the array.
EM_JS(void, PageTooltipGeometry, (int *into),
      { HEAP32.set(RiloApplication.tooltipGeometry(), into >> 2); });
EM_JS(void, PagePlaceTooltip, (int x, int y), { RiloApplication.placeTooltip(x, y); });
EM_JS(void, PageHideTooltip, (), { RiloApplication.hideTooltip(); });
EM_JS(bool, PageHasFocus, (), { return document.hasFocus(); });

namespace {

// The application: it owns the window, and runs each of its commands under
// the application's error report: an error that escapes a command is shown in
// the error box, and the program goes on. No exception crosses into the
// page's script.
class TApplication final : public FormOwner
{
public:
    void RunCommand(const std::function<void()> &command) noexcept override
    {
        RunReported(command, [](const ErrorMessage &error) {
            ShowMessageBox(BoxKind::Error, std::string(error.text));
        });
    }
};

TApplication Application;

// The application's tooltip timing on the page.
class PageTooltips final : TooltipRule::Screen
{
public:
    TooltipRule rule{*this};

private:
    void StartTimer(TooltipRule::Timer timer, int milliseconds) override
    {
        PageStartTimer(static_cast<int>(timer), milliseconds);
    }
    void StopTimer(TooltipRule::Timer timer) override { PageStopTimer(static_cast<int>(timer)); }
    void Show(TooltipRule::Target target) override
    {
        PageShowTooltip(static_cast<int>(target));
        // Just below the pointer, clearing the browser's arrow, inside the page.
        int g[6] = {};
        PageTooltipGeometry(g);
        const ScreenPoint place = TooltipPlace(
            {g[0], g[1]}, g[2], g[3], TooltipBelow(kUsualPointerHeight), {0, 0, g[4], g[5]});
        PagePlaceTooltip(place.x, place.y);
    }
    void Hide(TooltipRule::Target) override { PageHideTooltip(); }
    bool Active() const override { return PageHasFocus(); }
};

PageTooltips tooltips;

// For what the page tells the tooltips: nothing the program does for them
// reaches the page's script as an error.
template <class Step> void Quietly(Step step) noexcept
{
    try {
        step();
    } catch (...) {
    }
}

} // namespace

extern "C" {

// Where the pointer is: the number of a button with a tooltip, 0 for the
// bare window, -1 for a control without a tooltip.
EMSCRIPTEN_KEEPALIVE void TooltipPointerOn(int where)
{
    Quietly([where] {
        tooltips.rule.PointerOn(where < 0 ? TooltipRule::kNoTooltip
                                          : static_cast<TooltipRule::Target>(where));
    });
}

EMSCRIPTEN_KEEPALIVE void TooltipPointerMoved()
{
    Quietly([] { tooltips.rule.PointerMoved(); });
}

EMSCRIPTEN_KEEPALIVE void TooltipPointerLeftWindow()
{
    Quietly([] { tooltips.rule.PointerLeftWindow(); });
}

// A key, a click, the wheel, or the page losing or taking the focus.
EMSCRIPTEN_KEEPALIVE void TooltipCancel()
{
    Quietly([] { tooltips.rule.Cancel(); });
}

EMSCRIPTEN_KEEPALIVE void TooltipElapsed(int timer)
{
    Quietly([timer] {
        if (timer >= 0 && timer <= static_cast<int>(TooltipRule::Timer::Crossing))
            tooltips.rule.Elapsed(static_cast<TooltipRule::Timer>(timer));
    });
}

} // extern "C"

int main()
{
    Application.RunCommand([] {
        // An address that names no file (a folder's) keeps the title the
        // page was built with.
        const std::string title =
            ApplicationTitleOf(TakePageText(PagePath()), [](std::string_view rest) {
                return TakePageText(PageLowerCase(rest.data(), rest.size()));
            });
        if (!title.empty())
            PageSetTitle(title.c_str());
        Form1 = new TForm1(Application);
        PageProgramStarted();
    });
    return 0;
}
