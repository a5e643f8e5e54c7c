#pragma once

// What a key does in the program's windows, the same in every program: Tab
// and Shift+Tab walk the tab sequence, Enter alone presses the button that
// has the focus and does nothing anywhere else, and Esc does nothing. Every
// other key, and Tab with Ctrl or Alt, is the focused control's.
struct KeyPress
{
    enum class Key
    {
        Enter, // the keypad's too
        Esc,
        Tab,
        Other
    };
    Key key = Key::Other;
    bool shift = false, ctrl = false, alt = false;
    bool repeat = false; // held down, and repeated by the system
};

enum class KeyAction
{
    PassOn,      // to the focused control
    Nothing,     // the key is taken and does nothing
    PressButton, // the focused button is pressed
    NextStop,    // the focus moves along the tab sequence
    PreviousStop
};

// What the key does where the focus is: on a button or elsewhere.
constexpr KeyAction ActionOf(const KeyPress &press, bool onButton)
{
    switch (press.key) {
    case KeyPress::Key::Tab:
        if (press.ctrl || press.alt)
            return KeyAction::PassOn;
        return press.shift ? KeyAction::PreviousStop : KeyAction::NextStop;
    case KeyPress::Key::Enter:
        return onButton && !press.shift && !press.ctrl && !press.alt && !press.repeat
                   ? KeyAction::PressButton
                   : KeyAction::Nothing;
    case KeyPress::Key::Esc:
        return KeyAction::Nothing; // no window has a cancel command
    default:
        return KeyAction::PassOn;
    }
}
