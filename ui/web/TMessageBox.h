#pragma once

#include <string>

enum class MessageBoxKind
{
    Notice, // no icon
    Error   // the stop icon
};

// Opens the page's modal box under the application title, with one OK button.
// The page cannot block: this returns while the box is open. A text too large
// for the screen is shown cut by the one rule for all boxes; Ctrl+C in the box
// still copies all of it.
void ShowMessageBox(MessageBoxKind kind, const std::string &text);
