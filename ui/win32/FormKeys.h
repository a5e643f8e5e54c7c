#pragma once

#include <windows.h>

#include <utility>
#include <vector>

// A form's keyboard and focus: Tab and Shift+Tab through the description's
// tab sequence (an edit box entered that way selects its text), Enter alone
// pressing the focused button and nothing else, Esc doing nothing; and the
// focus kept while the form is inactive, back where it was once the form is
// active again.
class FormKeys
{
public:
    FormKeys() = default;
    FormKeys(HWND form, std::vector<HWND> tabStops) : form_(form), tabStops_(std::move(tabStops)) {}

    // For a key message of the form taken off the queue, before it is
    // translated: true when it has been handled and must not be dispatched.
    bool PreTranslateMessage(const MSG &msg) const;

    // A control of the form took the focus.
    void Focused(HWND control) noexcept { lastFocus_ = control; }
    // The form is active: the focus goes where it was, or, the first time,
    // to the first stop of the tab sequence as if entered by Tab.
    void RestoreFocus() const;

private:
    void MoveFocus(bool forward) const;

    HWND form_ = nullptr;
    std::vector<HWND> tabStops_;
    HWND lastFocus_ = nullptr;
};
