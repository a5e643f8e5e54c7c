/*
 * Maps a key-down to a KeyPress, lets ActionOf choose what it means given whether a button of the
 * form has the focus, and carries that out. MoveFocus cycles through tabStops_ past disabled or
 * hidden stops; RestoreFocus returns to the control Focused last recorded, else to the first
 * usable stop.
 */
#include "FormKeys.h"

#include "KeyRule.h"

#include <algorithm>

namespace {

bool IsKeyDown(int key)
{
    // Negative when the high bit is set: the key is down as of the message just taken.
    return GetKeyState(key) < 0;
}

bool IsClass(HWND window, const wchar_t *className)
{
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    return lstrcmpiW(name, className) == 0;
}

} // namespace

bool FormKeys::PreTranslateMessage(const MSG &msg) const
{
    if (msg.message != WM_KEYDOWN)
        return false;
    KeyPress press;
    press.key = msg.wParam == VK_RETURN   ? KeyPress::Key::Enter
                : msg.wParam == VK_ESCAPE ? KeyPress::Key::Esc
                : msg.wParam == VK_TAB    ? KeyPress::Key::Tab
                                          : KeyPress::Key::Other;
    press.shift = IsKeyDown(VK_SHIFT);
    press.ctrl = IsKeyDown(VK_CONTROL);
    press.alt = IsKeyDown(VK_MENU);
    // Bit 30 is set when the key was already down: an auto-repeat.
    press.repeat = (msg.lParam & (1 << 30)) != 0;
    HWND focus = GetFocus();
    const bool onButton = focus && IsChild(form_, focus) && IsClass(focus, L"BUTTON");
    const KeyAction action = ActionOf(press, onButton);
    switch (action) {
    case KeyAction::PassOn:
        return false;
    case KeyAction::Nothing:
        return true;
    case KeyAction::PressButton:
        // The same notification a mouse click sends, so the form's click handlers run before this
        // returns.
        SendMessageW(form_, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(focus), BN_CLICKED),
                     reinterpret_cast<LPARAM>(focus));
        return true;
    case KeyAction::NextStop:
    case KeyAction::PreviousStop:
        MoveFocus(action == KeyAction::NextStop);
        return true;
    }
    return false;
}

void FormKeys::MoveFocus(bool forward) const
{
    if (tabStops_.empty())
        return;
    const auto count = static_cast<std::ptrdiff_t>(tabStops_.size());
    const auto found = std::find(tabStops_.begin(), tabStops_.end(), GetFocus());
    std::ptrdiff_t index =
        found == tabStops_.end() ? (forward ? -1 : count) : found - tabStops_.begin();
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        // Wraps both ways: with 3 stops, going back from 0 gives (-1 % 3 + 3) % 3 = 2.
        index = ((forward ? index + 1 : index - 1) % count + count) % count;
        HWND next = tabStops_[static_cast<std::size_t>(index)];
        if (IsWindowEnabled(next) && IsWindowVisible(next)) {
            SetFocus(next);
            // Entered from the keyboard: typing replaces the whole text.
            if (IsClass(next, L"EDIT"))
                SendMessageW(next, EM_SETSEL, 0, -1);
            return;
        }
    }
}

void FormKeys::RestoreFocus() const
{
    if (lastFocus_ && IsWindow(lastFocus_)) {
        SetFocus(lastFocus_);
        return;
    }
    // With no focus, MoveFocus finds no stop, and going forward it starts at index 0.
    SetFocus(nullptr);
    MoveFocus(true);
}
