#include "TooltipController.h"

#include "TForm.h"

#include <commctrl.h>

namespace {

// The rule's timers on the timers' window, one for each of the rule's.
constexpr UINT_PTR kFirstTimer = 1;
constexpr UINT_PTR kLastTimer = kFirstTimer + static_cast<UINT_PTR>(TooltipRule::Timer::Crossing);

// Whether the pointer is in the client area of that window, on the window
// or one of its controls.
bool PointerIn(HWND window)
{
    POINT pointer;
    if (!GetCursorPos(&pointer))
        return false;
    HWND under = WindowFromPoint(pointer);
    if (!under || GetAncestor(under, GA_ROOT) != window)
        return false;
    RECT client;
    GetClientRect(window, &client);
    ScreenToClient(window, &pointer);
    return PtInRect(&client, pointer) != FALSE;
}

} // namespace

TooltipController::TooltipController(HWND timers) : timers_(timers)
{
    toolTip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, timers_,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!toolTip_)
        return; // the program still works, without tooltips
    // One tool, shown and hidden where and when the rule says, with the
    // text of the control it is for.
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = timers_;
    tool.lpszText = const_cast<wchar_t *>(L"");
    SendMessageW(toolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

TooltipController::~TooltipController()
{
    for (UINT_PTR timer = kFirstTimer; timer <= kLastTimer; ++timer)
        KillTimer(timers_, timer);
    if (toolTip_)
        DestroyWindow(toolTip_);
}

void TooltipController::Take(const MSG &msg)
{
    if (!toolTip_ || msg.hwnd == toolTip_)
        return;
    switch (msg.message) {
    case WM_MOUSEMOVE: {
        // Told when the pointer leaves whatever it is on, for the window's
        // edge.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, msg.hwnd, 0};
        TrackMouseEvent(&track);
        rule_.PointerOn(TargetAt(msg.hwnd, msg.pt));
        rule_.PointerMoved();
        break;
    }
    case WM_MOUSELEAVE:
        // Off one control onto another, or off the window altogether.
        if (!PointerIn(GetAncestor(msg.hwnd, GA_ROOT)))
            rule_.PointerLeftWindow();
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_XBUTTONDOWN:
    case WM_XBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        rule_.Cancel();
        break;
    default:
        break;
    }
}

bool TooltipController::Elapsed(UINT_PTR timer)
{
    if (timer < kFirstTimer || timer > kLastTimer)
        return false;
    KillTimer(timers_, timer); // each runs once
    rule_.Elapsed(static_cast<TooltipRule::Timer>(timer - kFirstTimer));
    return true;
}

TooltipRule::Target TooltipController::TargetAt(HWND window, POINT pointer)
{
    HWND root = GetAncestor(window, GA_ROOT);
    if (window == root) {
        // Labels and group boxes let the pointer's messages through to the
        // window; they are controls without a tooltip all the same.
        ScreenToClient(root, &pointer);
        window = ChildWindowFromPointEx(root, pointer, CWP_SKIPINVISIBLE);
        if (!window || window == root)
            return TooltipRule::kBareWindow;
    }
    return TForm::ToolTipOf(window) ? reinterpret_cast<TooltipRule::Target>(window)
                                    : TooltipRule::kNoTooltip;
}

void TooltipController::StartTimer(TooltipRule::Timer timer, int milliseconds)
{
    SetTimer(timers_, kFirstTimer + static_cast<UINT_PTR>(timer), static_cast<UINT>(milliseconds),
             nullptr);
}

void TooltipController::StopTimer(TooltipRule::Timer timer)
{
    KillTimer(timers_, kFirstTimer + static_cast<UINT_PTR>(timer));
}

void TooltipController::Show(TooltipRule::Target target)
{
    const auto control = reinterpret_cast<HWND>(target);
    const wchar_t *text = TForm::ToolTipOf(control);
    if (!text)
        return;
    shown_ = control;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = timers_;
    tool.lpszText = const_cast<wchar_t *>(text);
    SendMessageW(toolTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    POINT pointer{};
    GetCursorPos(&pointer);
    // Below the pointer, clear of the arrow's picture, and kept on the
    // pointer's screen: the tooltip is shown first, for its size.
    const int below = TooltipBelow(GetSystemMetrics(SM_CYCURSOR));
    SendMessageW(toolTip_, TTM_TRACKPOSITION, 0, MAKELPARAM(pointer.x, pointer.y + below));
    SendMessageW(toolTip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    RECT tip;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetWindowRect(toolTip_, &tip) ||
        !GetMonitorInfoW(MonitorFromPoint(pointer, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    const RECT &area = monitor.rcWork;
    const ScreenPoint place =
        TooltipPlace({pointer.x, pointer.y}, tip.right - tip.left, tip.bottom - tip.top, below,
                     {area.left, area.top, area.right, area.bottom});
    if (place.x != tip.left || place.y != tip.top)
        SendMessageW(toolTip_, TTM_TRACKPOSITION, 0, MAKELPARAM(place.x, place.y));
}

void TooltipController::Hide(TooltipRule::Target)
{
    shown_ = nullptr;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = timers_;
    SendMessageW(toolTip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

bool TooltipController::Active() const
{
    // A tooltip shows only while one of the program's windows is active.
    return GetActiveWindow() != nullptr;
}
