#include "Announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QTimer>

Announcer::Announcer(QWidget *window) : QWidget(window)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
}

Announcer *Announcer::Prepared(QWidget *window, const QString &message)
{
    // Without assistive technology listening there is no one to tell.
    if (!window || !QAccessible::isActive())
        return nullptr;
    auto *announcer = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer)
        announcer = new Announcer(window);
    // A newer message replaces one still waiting for a box that never came.
    if (announcer->waitingForBox_) {
        announcer->waitingForBox_ = false;
        qApp->removeEventFilter(announcer);
    }
    announcer->hide();
    announcer->setAccessibleName(message);
    return announcer;
}

void Announcer::Announce(QWidget *window, const QString &message)
{
    auto *announcer = Prepared(window, message);
    if (!announcer)
        return;
    // Appearing is what a screen reader hears.
    if (window->isActiveWindow())
        announcer->show();
    else
        window->installEventFilter(announcer);
}

void Announcer::AnnounceAfterBox(QWidget *window, const QString &message)
{
    // The window need not lose its activation to the box (a box closed at
    // once never takes it), so the box's closing is what is waited for.
    if (auto *announcer = Prepared(window, message)) {
        announcer->waitingForBox_ = true;
        qApp->installEventFilter(announcer);
    }
}

bool Announcer::eventFilter(QObject *watched, QEvent *event)
{
    if (waitingForBox_) {
        auto *box = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Hide && box && box != parentWidget() && box->isWindow() &&
            box->isModal()) {
            waitingForBox_ = false;
            qApp->removeEventFilter(this);
            Announce(parentWidget(), accessibleName());
        }
        return false;
    }
    if (event->type() == QEvent::WindowActivate) {
        watched->removeEventFilter(this);
        // After the focus has come back, which Orca speaks interrupting
        // whatever it was saying.
        QTimer::singleShot(0, this, &QWidget::show);
    }
    return false;
}
