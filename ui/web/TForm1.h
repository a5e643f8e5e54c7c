#pragma once

#include "CalculatorForm.h"

// The calculator window on the page: its fields are the page's input elements
// of the same names (Edit1 ... Edit9), its boxes the page's dialog. It only
// puts the window's rules on the page.
class TForm1 : private FormView
{
public:
    // The page holds the window with its start values already: the window's
    // own rule wrote them into it when the page was made, and whatever has
    // been typed since stays.
    TForm1() = default;

    void Button1Click(); // Calculate
    void Button2Click(); // Clear

private:
    std::string Text(Field field) override;
    void SetText(Field field, const std::string &text) override;
    void ShowNotice(const std::string &notice) override;
    void Announce(const std::string &text) override;
    void AnnounceAfterErrorBox(const std::string &text) override;

    CalculatorForm form_{*this};
};

// The calculator window, once the program has started.
extern TForm1 *Form1;
