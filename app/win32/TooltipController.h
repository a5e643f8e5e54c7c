#pragma once

#include "TooltipRule.h"

#include <windows.h>

// Shows the tooltips of the application's windows with the application's
// timing (TooltipRule), in the system's tooltip control. The shell's message
// loop hands it every message it takes, as Qt's event filter hands Qt's
// controller every event: it tells the rule where the pointer is and what
// the user does, runs the rule's timers on the application's window, and
// shows the tooltip the rule asks for. A control's tooltip is the one its
// window gave it (TForm::ToolTipOf).
class TooltipController : private TooltipRule::Screen
{
public:
    // timers: the window whose WM_TIMER messages are handed to Elapsed; it
    // owns the tooltip control too.
    explicit TooltipController(HWND timers);
    ~TooltipController();
    TooltipController(const TooltipController &) = delete;
    TooltipController &operator=(const TooltipController &) = delete;

    // A message taken off the queue, before it is translated.
    void Take(const MSG &msg);
    // A timer of the timers' window elapsed; false for one that is not the
    // rule's.
    bool Elapsed(UINT_PTR timer);
    // The application was activated or deactivated.
    void Cancel() { rule_.Cancel(); }

    // The tooltip control, and the control whose tooltip it shows.
    HWND Window() const noexcept { return toolTip_; }
    HWND Shown() const noexcept { return shown_; }

private:
    // What the pointer is on, for the rule.
    static TooltipRule::Target TargetAt(HWND window, POINT pointer);

    void StartTimer(TooltipRule::Timer timer, int milliseconds) override;
    void StopTimer(TooltipRule::Timer timer) override;
    void Show(TooltipRule::Target target) override;
    void Hide(TooltipRule::Target target) override;
    bool Active() const override;

    HWND timers_;
    HWND toolTip_ = nullptr;
    HWND shown_ = nullptr;
    TooltipRule rule_{*this};
};
