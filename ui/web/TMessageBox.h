#pragma once

#include "MessageBoxRule.h"

#include <string>

// Opens the page's modal box under the application title, with one OK button:
// a notice, or the error box with the stop icon and an error's message. The
// page cannot block: this returns while the box is open. The box shows the
// text as the box rules have it (MessageBoxRule.h), measured on the page;
// Ctrl+C in the box copies all of it.
void ShowMessageBox(BoxKind kind, const std::string &text);
