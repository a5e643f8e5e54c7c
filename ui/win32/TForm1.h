#pragma once

#include "CalculatorForm.h"
#include "TForm.h"

// The calculator window on Win32: the components of the window description
// TFORM1, under their names there, with the commands of CalculatorForm behind
// its buttons.
class TForm1 : public TForm, private FormView
{
public:
    // Builds the window, hidden, with its start values. pixelsPerInch 0 means
    // the screen's.
    explicit TForm1(FormOwner &owner, UINT pixelsPerInch = 0);

    HWND GroupBox1, Edit1, Edit2, Edit3, Edit4, Label1, Label2, Label3, Label4;
    HWND GroupBox2, Edit5, Edit6, Edit9, Label5, Label6, Label7, Label11;
    HWND GroupBox3, Edit7, Edit8, Label9, Label10;
    HWND Button1, Button2;

    void FormCreate(HWND Sender);   // start values
    void Button1Click(HWND Sender); // Calculate
    void Button2Click(HWND Sender); // Clear

private:
    HWND Edit(Field field) const;

    std::string Text(Field field) override;
    void SetText(Field field, const std::string &text) override;
    void ShowNotice(const std::string &notice) override;
    void Announce(const std::string &text) override;

    CalculatorForm form_{*this};
};

// The calculator window, once the application has created it.
extern TForm1 *Form1;
