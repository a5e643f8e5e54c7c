/*
 * Turns the program's reports into tooltip decisions. Pointer events, Cancel and elapsed timers
 * update which control is hovered, whose tooltip shows, whether a straight move is under way and
 * whether the hovered control's tooltip has already gone, and the Screen is told to start or stop
 * the three timers and show or hide a tooltip. Show always starts the Hide timer, and Cancel stops
 * the Show and Crossing timers before hiding. TooltipPlace keeps a tooltip inside a screen area.
 */
#include "TooltipRule.h"

#include <algorithm>
#include <utility>

namespace {

bool HasTooltip(TooltipRule::Target target)
{
    return target != TooltipRule::kBareWindow && target != TooltipRule::kNoTooltip;
}

} // namespace

void TooltipRule::PointerOn(Target target)
{
    // A second report of the control already hovered changes nothing, so the show delay is not
    // restarted.
    if (HasTooltip(target) && target == hovered_)
        return;
    if (HasTooltip(hovered_)) {
        // Off the control: onto the bare window, perhaps on the way to the
        // other button.
        switching_ = HasTooltip(shown_);
        if (switching_)
            screen_.StartTimer(Timer::Crossing, kCrossingMs);
        // Hide resets shown_, so switching_ has to be read from it first.
        Hide();
        screen_.StopTimer(Timer::Show);
        hovered_ = kBareWindow;
    }
    if (target == kBareWindow)
        return;
    if (target == kNoTooltip) {
        Cancel();
        return;
    }
    hovered_ = target;
    hiddenOnHovered_ = false;
    // A straight move from a shown tooltip skips the rest delay.
    if (switching_) {
        switching_ = false;
        screen_.StopTimer(Timer::Crossing);
        Show(target);
    } else {
        Rest();
    }
}

void TooltipRule::PointerMoved()
{
    if (HasTooltip(hovered_))
        Rest();
}

void TooltipRule::Rest()
{
    // hiddenOnHovered_ is cleared only when a control is entered, so a tooltip that timed out
    // stays away while the pointer stays on its control.
    if (HasTooltip(shown_) || hiddenOnHovered_)
        return;
    screen_.StartTimer(Timer::Show, kShowDelayMs);
}

void TooltipRule::Elapsed(Timer timer)
{
    switch (timer) {
    case Timer::Show:
        screen_.StopTimer(Timer::Show);
        if (HasTooltip(hovered_) && screen_.Active())
            Show(hovered_);
        break;
    case Timer::Hide:
        Hide();
        hiddenOnHovered_ = true;
        break;
    case Timer::Crossing:
        // Rested on the bare window: no straight move.
        Cancel();
        break;
    }
}

void TooltipRule::Show(Target target)
{
    screen_.StopTimer(Timer::Show);
    shown_ = target;
    screen_.Show(target);
    screen_.StartTimer(Timer::Hide, kHideDelayMs);
}

void TooltipRule::Hide()
{
    screen_.StopTimer(Timer::Hide);
    // shown_ is reset before the Screen hides, so a second Hide hides nothing.
    if (const Target shown = std::exchange(shown_, kBareWindow); HasTooltip(shown))
        screen_.Hide(shown);
}

void TooltipRule::Cancel()
{
    screen_.StopTimer(Timer::Show);
    screen_.StopTimer(Timer::Crossing);
    switching_ = false;
    Hide();
}

void TooltipRule::PointerLeftWindow()
{
    // Whatever the pointer comes back onto is entered afresh.
    hovered_ = kBareWindow;
    Cancel();
}

ScreenPoint TooltipPlace(ScreenPoint pointer, int width, int height, int below, ScreenArea area)
{
    // Above the pointer, the tooltip keeps this gap to the hot spot.
    constexpr int kAbove = 4;
    // With area 0 to 1000, width 200 and pointer.x 900, x is min(900, 800) = 800.
    const int x = std::max(area.left, std::min(pointer.x, area.right - width));
    int y = pointer.y + below;
    // With pointer.y 700, below 16, height 100 and bottom 768, y would be 716 and end at 816, so
    // it becomes 700 - 4 - 100 = 596.
    if (y + height > area.bottom)
        y = std::max(area.top, pointer.y - kAbove - height);
    return {x, y};
}
