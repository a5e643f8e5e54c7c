#pragma once

#include <QFont>
#include <QWidget>

#include <functional>
#include <optional>

class FormOwner;
class LayoutScale;
class QAbstractButton;

// Base of the program's windows, built from a Designer description.
//
// It gives a window the behaviour a calculator form is expected to have: a
// layout scaled with its font, a fixed client size with a title bar that
// carries only the close button (minimising stays possible from the task bar),
// its place on the screen from the description's "Left" and "Top", labels
// sized to their text, fields of one line, the first field entered with its
// text selected, and Enter alone pressing the focused button.
class TForm : public QWidget
{
    Q_OBJECT

public:
    explicit TForm(FormOwner &owner);

    // The height of "0" in the window's font as drawn on this screen, and as
    // the description's layout is given for it (12 for its 9 points).
    int TextHeight() const;
    int DesignTextHeight() const;

protected:
    // Call once the description has been loaded into the window.
    void Loaded();

    // Runs the handler when the button is clicked, under the owner's guard.
    template <class Form>
    void BindClick(QAbstractButton *button, void (Form::*handler)(QObject *Sender))
    {
        BindClick(button,
                  [this, button, handler] { (static_cast<Form *>(this)->*handler)(button); });
    }
    void BindClick(QAbstractButton *button, std::function<void()> handler);

    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Scales the position and size of every component, and the client size.
    void ScaleLayout(const LayoutScale &scale);
    void SizeLabels();

    FormOwner &owner_;
    bool loaded_ = false;
    // The application's font while the window is being built; see changeEvent.
    std::optional<QFont> applicationFont_;
    bool shownBefore_ = false;
};
