#pragma once

#include "CalculatorForm.h"
#include "FormOwner.h"

// The calculator window on the page: its fields are the page's input elements
// of the same names (Edit1 ... Edit9), its boxes the page's dialog. It only
// puts the window's rules on the page; the page's script (TForm1.js) hands it
// the buttons' clicks and asks it what a key does.
class TForm1 : private FormView
{
public:
    // The page holds the window with its start values already: the window's
    // own rule wrote them into it when the page was made, and whatever has
    // been typed since stays.
    explicit TForm1(FormOwner &owner) : owner_(owner) {}

    void Button1Click(); // Calculate
    void Button2Click(); // Clear

    // A button pressed on the page, by its number: 1 for Button1.
    void Clicked(int button) noexcept;

private:
    std::string Text(Field field) override;
    void SetText(Field field, const std::string &text) override;
    void ShowNotice(const std::string &notice) override;
    void Announce(const std::string &text) override;
    void AnnounceAfterErrorBox(const std::string &text) override;

    FormOwner &owner_;
    CalculatorForm form_{*this};
};

// The calculator window, once the program has started.
extern TForm1 *Form1;
