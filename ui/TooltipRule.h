#pragma once

#include "ScreenArea.h"

#include <cstdint>

// When the tooltip of a control shows, switches and goes: the application's
// tooltip timing, the same in every program. Each program feeds it where the
// pointer is and what the user does, and puts its decisions on the screen.
//
// A tooltip opens once the pointer has rested on a control with a tooltip for
// kShowDelayMs, while no tooltip is showing, and goes after kHideDelayMs; it
// does not come back while the pointer stays on that control. Moving straight
// from a shown tooltip onto another control with one shows that tooltip at
// once. A key, a click, the wheel, leaving the window, a control without a
// tooltip, a change of the application's activation, or resting on the bare
// window cancels it; after a hide or a cancel the pointer must rest again.
//
// A straight move from one button to the other crosses a strip of the bare
// window between them: the switch survives that crossing for kCrossingMs.
class TooltipRule
{
public:
    static constexpr int kShowDelayMs = 500;
    static constexpr int kHideDelayMs = 2500;
    static constexpr int kCrossingMs = 250;

    // Where the pointer is: a control with a tooltip, named by an id of the
    // program's choosing, the bare window, or a control without a tooltip.
    using Target = std::uintptr_t;
    static constexpr Target kBareWindow = 0;
    static constexpr Target kNoTooltip = UINTPTR_MAX;

    enum class Timer
    {
        Show,
        Hide,
        Crossing
    };

    // What a program does for the rule. Starting a running timer starts it
    // over; a timer that elapses is handed back through Elapsed.
    class Screen
    {
    public:
        virtual void StartTimer(Timer timer, int milliseconds) = 0;
        virtual void StopTimer(Timer timer) = 0;
        // The tooltip of that control, just below the pointer, and away.
        virtual void Show(Target target) = 0;
        virtual void Hide(Target target) = 0;
        // Whether one of the application's windows is the active one.
        virtual bool Active() const = 0;

    protected:
        ~Screen() = default;
    };

    explicit TooltipRule(Screen &screen) : screen_(screen) {}

    void PointerOn(Target target);
    // The pointer moved on the control it is on: the show delay counts from
    // its last move.
    void PointerMoved();
    void PointerLeftWindow();
    // A key, a click, the wheel or a change of activation.
    void Cancel();
    void Elapsed(Timer timer);

private:
    void Rest();
    void Show(Target target);
    void Hide();

    Screen &screen_;
    Target hovered_ = kBareWindow; // control with a tooltip under the pointer
    Target shown_ = kBareWindow;   // control whose tooltip is showing
    bool switching_ = false;       // left a shown tooltip, not yet anywhere else
    bool hiddenOnHovered_ = false; // shown and hidden on hovered_ already
};

// How far below the pointer's hot spot a tooltip opens: two thirds of the
// height of the pointer's picture, the part its arrow fills, so that the
// arrow does not hide the tooltip. Windows says how high the pointer is; Qt
// and a web page cannot ask, and take kUsualPointerHeight, the size of the
// desktops' usual pointer themes.
inline constexpr int TooltipBelow(int pointerHeight)
{
    return pointerHeight * 2 / 3;
}
inline constexpr int kUsualPointerHeight = 24;

// Where a tooltip of that size opens, in the program's screen coordinates:
// just below the pointer, `below` under its hot spot (TooltipBelow); moved left
// where it would leave the area at the right, and put above the pointer where
// it would leave it at the bottom.
ScreenPoint TooltipPlace(ScreenPoint pointer, int width, int height, int below, ScreenArea area);
