#pragma once

#include "MessageBoxRule.h"

#include <QDialog>

#include <string_view>

// The program's message box, the notice box and the error box: a title, the
// stop icon for an error, a block of text and one OK button centred beneath
// it. It is fixed in size and opens at the centre of the screen; Enter, Esc,
// the button and the close button all close it, and Ctrl+C copies its text.
//
// What it shows of its text, and where, is decided by MessageBoxRule.h; the
// box wraps the lines and draws them. Its parent is the active window, or the
// program's window when none is active.
class TMessageBox : public QDialog
{
    Q_OBJECT

public:
    // The text and the heading are UTF-8 (ShownBoxText).
    TMessageBox(const QString &title, std::string_view text, BoxKind kind,
                QWidget *parent = nullptr, std::string_view heading = {});

    // What Ctrl+C copies: a notice whole, an error's report as shown.
    QString Text() const { return text_; }

    // Shows the box and returns when the user has closed it.
    static void Show(const QString &title, std::string_view text, BoxKind kind,
                     std::string_view heading = {});

    // The stop icon's size, in Qt's coordinates at 96 dpi.
    static constexpr int kIconSize = 32;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Centre();

    QString text_;
};
