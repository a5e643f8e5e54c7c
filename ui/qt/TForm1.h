#pragma once

#include "CalculatorForm.h"
#include "TForm.h"
#include "ui_TForm1.h"

// The calculator window on Qt: the components of the window description
// TFORM1, under their names there (Edit1, Button1, ...), with the commands of
// CalculatorForm behind its buttons.
class TForm1 : public TForm, public Ui::TFORM1, private FormView
{
    Q_OBJECT

public:
    explicit TForm1(FormOwner &owner);

    void FormCreate(QObject *Sender);   // start values
    void Button1Click(QObject *Sender); // Calculate
    void Button2Click(QObject *Sender); // Clear

private:
    QLineEdit *Edit(Field field) const;

    std::string Text(Field field) override;
    void SetText(Field field, const std::string &text) override;
    void ShowNotice(const std::string &notice) override;
    void Announce(const std::string &text) override;
    void AnnounceAfterErrorBox(const std::string &text) override;

    std::array<QLineEdit *, kFields.size()> edits_{}; // by Field, found by name
    CalculatorForm form_{*this};
};

// The calculator window, once the application has created it.
extern TForm1 *Form1;
