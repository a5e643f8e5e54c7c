/*
 * Puts the tooltip rule to work on Qt. The application-wide event filter turns widget enters,
 * leaves, moves and user input into calls on the rule; the rule calls back through the Screen
 * methods to run the three timers, show or hide one shared label, and ask whether a window is
 * active. Each timeout returns to the rule through Elapsed.
 */
#include "TooltipController.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QToolTip>
#include <QWidget>

namespace {

QWidget *WithTooltip(QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    return widget && !widget->toolTip().isEmpty() ? widget : nullptr;
}

TooltipRule::Target TargetOf(QWidget *widget)
{
    // A widget's address is its target number, so Show can match the rule's target against the
    // hovered widget.
    return reinterpret_cast<TooltipRule::Target>(widget);
}

} // namespace

TooltipController::TooltipController(QObject *parent) : QObject(parent)
{
    // Each timer fires once, and its timeout reports which timer it was.
    for (auto timer :
         {TooltipRule::Timer::Show, TooltipRule::Timer::Hide, TooltipRule::Timer::Crossing}) {
        TimerFor(timer).setSingleShot(true);
        TimerFor(timer).setTimerType(Qt::PreciseTimer);
        connect(&TimerFor(timer), &QTimer::timeout, this, [this, timer] { Elapsed(timer); });
    }
}

bool TooltipController::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    // True stops the event for any widget, so Qt never opens its own popup.
    case QEvent::ToolTip:
        // Qt's own tooltips, with their own timing, are replaced by ours.
        return watched->isWidgetType();
    case QEvent::Enter:
        if (QWidget *widget = WithTooltip(watched)) {
            hovered_ = widget;
            rule_.PointerOn(TargetOf(widget));
        } else if (watched->isWidgetType()) {
            rule_.PointerOn(TooltipRule::kNoTooltip);
        }
        break;
    case QEvent::Leave:
        if (watched == hovered_) {
            // Onto the bare window (Qt sends no Enter for a parent the pointer
            // never left) or straight onto another widget, whose Enter follows.
            hovered_ = nullptr;
            rule_.PointerOn(TooltipRule::kBareWindow);
        } else if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()) {
            hovered_ = nullptr;
            rule_.PointerLeftWindow();
        }
        break;
    case QEvent::MouseMove:
        if (watched == hovered_)
            rule_.PointerMoved();
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ApplicationStateChange:
        rule_.Cancel();
        break;
    default:
        break;
    }
    return false;
}

void TooltipController::Elapsed(TooltipRule::Timer timer)
{
    // Stopped here too, so a call from a test while the timer still runs is not followed by a
    // second firing.
    TimerFor(timer).stop();
    rule_.Elapsed(timer);
}

void TooltipController::StartTimer(TooltipRule::Timer timer, int milliseconds)
{
    TimerFor(timer).start(milliseconds);
}

void TooltipController::StopTimer(TooltipRule::Timer timer)
{
    TimerFor(timer).stop();
}

bool TooltipController::Active() const
{
    return QApplication::activeWindow() != nullptr;
}

void TooltipController::Show(TooltipRule::Target target)
{
    // The rule shows only the widget the pointer is on.
    QWidget *widget = hovered_;
    // hovered_ is null if the widget was destroyed, or another widget if the pointer moved on.
    if (!widget || TargetOf(widget) != target)
        return;
    shown_ = widget;
    if (!tip_) {
        // Made once, on the first show, as a parentless tooltip window owned by tip_.
        tip_ = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget);
        tip_->setObjectName(QStringLiteral("Tooltip"));
        tip_->setTextFormat(Qt::PlainText);
        tip_->setFrameStyle(QFrame::Box | QFrame::Plain);
        tip_->setMargin(1);
    }
    tip_->setFont(QToolTip::font());
    tip_->setPalette(QToolTip::palette());
    tip_->setAutoFillBackground(true);
    tip_->setText(widget->toolTip());
    tip_->adjustSize();

    // Just below the pointer, kept on its screen.
    const QPoint cursor = QCursor::pos();
    const QScreen *screen = QGuiApplication::screenAt(cursor);
    // With no screen under the pointer, the area runs from the pointer 1<<20 pixels right and
    // down.
    const QRect area =
        screen ? screen->availableGeometry() : QRect(cursor, QSize(1 << 20, 1 << 20));
    const ScreenPoint place = TooltipPlace(
        {cursor.x(), cursor.y()}, tip_->width(), tip_->height(), TooltipBelow(kUsualPointerHeight),
        {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
    tip_->move(place.x, place.y);
    tip_->show();
}

void TooltipController::Hide(TooltipRule::Target)
{
    shown_ = nullptr;
    if (tip_)
        tip_->hide();
}
