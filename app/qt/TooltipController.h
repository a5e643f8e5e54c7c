#pragma once

#include "TooltipRule.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

// Shows the tooltips of the application's widgets with the application's
// timing (TooltipRule), in place of Qt's own: it tells the rule where the
// pointer is and what the user does, runs the rule's timers, and shows the
// tooltip the rule asks for.
//
// Installed as an event filter on the application.
class TooltipController : public QObject, private TooltipRule::Screen
{
    Q_OBJECT

public:
    explicit TooltipController(QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The widget whose tooltip is showing, if any, and the tooltip itself.
    QWidget *Shown() const { return shown_; }
    const QLabel *Tip() const { return tip_.get(); }
    const QTimer &ShowTimer() const { return timers_[0]; }
    const QTimer &HideTimer() const { return timers_[1]; }
    const QTimer &CrossingTimer() const { return timers_[2]; }

    // What the timers do when they fire; public so that tests drive them
    // without waiting.
    void ShowDelayElapsed() { Elapsed(TooltipRule::Timer::Show); }
    void HideDelayElapsed() { Elapsed(TooltipRule::Timer::Hide); }

private:
    void Elapsed(TooltipRule::Timer timer);
    QTimer &TimerFor(TooltipRule::Timer timer) { return timers_[static_cast<int>(timer)]; }

    void StartTimer(TooltipRule::Timer timer, int milliseconds) override;
    void StopTimer(TooltipRule::Timer timer) override;
    void Show(TooltipRule::Target target) override;
    void Hide(TooltipRule::Target target) override;
    bool Active() const override;

    TooltipRule rule_{*this};
    QPointer<QWidget> hovered_; // widget with a tooltip under the pointer
    QPointer<QWidget> shown_;   // widget whose tooltip is showing
    QTimer timers_[3];          // in the order of TooltipRule::Timer
    // Our own popup rather than QToolTip, which fades out instead of going at once.
    std::unique_ptr<QLabel> tip_;
};
