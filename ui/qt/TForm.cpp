#include "TForm.h"

#include "Accessibility.h"
#include "FormOwner.h"
#include "KeyRule.h"
#include "LayoutScale.h"
#include "X11Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QValidator>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

// A field is one line, as a Windows edit box is: of a text pasted, dropped
// or inserted with line breaks, only the first line goes in. Typing makes no
// line break, and a tab stays a tab.
//
// The field's text never holds a line break, so the first one after an
// insertion lies in the inserted text, which ends at the cursor: from there
// to the cursor is what goes. (Qt forgets the undo history when a validator
// changes the text; only such an insertion is affected.)
class FirstLineValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &cursor) const override
    {
        const auto lineBreak = std::find_if(input.cbegin(), input.cend(),
                                            [](QChar c) { return c == u'\r' || c == u'\n'; });
        if (lineBreak != input.cend()) {
            const auto at = static_cast<int>(lineBreak - input.cbegin());
            input.remove(at, std::max(cursor - at, 0));
            cursor = at;
        }
        return Acceptable;
    }
};

} // namespace

TForm::TForm(FormOwner &owner) : owner_(owner)
{
    InstallAccessibleInterfaces();
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

int TForm::TextHeight() const
{
    // The character height of the window's font in pixels: 12 for 9 points at
    // 96 dpi. (The cell of the substitute Gothic fonts is a little taller than
    // their character height, 13 pixels at 12; measuring the cell would scale
    // the 96-dpi layout by 13/12.)
    return QFontInfo(font()).pixelSize();
}

int TForm::DesignTextHeight() const
{
    return ::DesignTextHeight(font().pointSize());
}

void TForm::ScaleLayout(const LayoutScale &scale)
{
    // Every component of the description has a name; the parts Qt's widgets
    // make for themselves have none and follow their owner.
    for (auto *child : findChildren<QWidget *>()) {
        if (child->objectName().isEmpty() || child->isWindow())
            continue;
        const QRect r = child->geometry();
        child->setGeometry(scale(r.x()), scale(r.y()), scale(r.width()), scale(r.height()));
    }
    resize(scale(width()), scale(height()));
}

void TForm::changeEvent(QEvent *event)
{
    // A new line edit lays out its empty text in the application's font
    // before it takes the window's. In the desktop's font that loads a face
    // the window never draws with (docs/performance.md says what it cost).
    // From the moment the description gives the window its font until it is
    // loaded, the application's font is therefore the window's own. (Qt then
    // keeps the desktop's font as it was at start: a change of the desktop's
    // font while the program runs no longer reaches its boxes and tooltips.)
    if (event->type() == QEvent::FontChange && !loaded_ && !applicationFont_) {
        applicationFont_ = QApplication::font();
        QApplication::setFont(font());
    }
    QWidget::changeEvent(event);
}

void TForm::Loaded()
{
    loaded_ = true;
    if (applicationFont_)
        QApplication::setFont(*std::exchange(applicationFont_, std::nullopt));
    // The layout is given for the description's font at 96 dpi. A font that
    // is drawn larger, because the desktop asks for more dots per inch while
    // Qt's own scaling is off, scales the layout with it. Under Qt's scaling
    // the font keeps its height in Qt's coordinates, and nothing is scaled
    // twice.
    if (const LayoutScale scale(TextHeight(), DesignTextHeight()); !scale.IsIdentity())
        ScaleLayout(scale);
    setFixedSize(size());
    // "Left" and "Top" are screen pixels. Under Qt's scaling they are not
    // Qt's coordinates: the nearest of those here, the exact pixel on X11 once
    // the window exists (showEvent).
    const QPoint place(property("Left").toInt(), property("Top").toInt());
    const qreal ratio = screen() ? screen()->devicePixelRatio() : 1.0;
    move(qRound(place.x() / ratio), qRound(place.y() / ratio));
    for (auto *button : findChildren<QAbstractButton *>())
        button->installEventFilter(this);
    for (auto *edit : findChildren<QLineEdit *>())
        edit->setValidator(new FirstLineValidator(edit));
}

void TForm::BindClick(QAbstractButton *button, std::function<void()> handler)
{
    connect(button, &QAbstractButton::clicked, this,
            [this, handler = std::move(handler)] { owner_.RunCommand(handler); });
}

void TForm::SizeLabels()
{
    // Labels size themselves to their text from where they stand, so that no
    // caption is cut when the font is a little wider than the one designed for.
    for (auto *label : findChildren<QLabel *>())
        label->adjustSize();
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    // Sizing a label lays out its text, as drawing it does. When the window
    // is first exposed it is mapped and nothing of it is drawn yet: the
    // labels are sized then, not while the window waits to be mapped.
    if (event->type() == QEvent::Expose && watched == windowHandle()) {
        watched->removeEventFilter(this);
        SizeLabels();
        return false;
    }
    // Enter on a button (KeyRule); keypad Enter counts as Enter. Tab is
    // Qt's own focus chain, which follows the description's tab order.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Meta and every other modifier held count as Ctrl does.
            const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
            const KeyPress press{KeyPress::Key::Enter, held.testFlag(Qt::ShiftModifier),
                                 (held & ~(Qt::ShiftModifier | Qt::AltModifier)) != 0,
                                 held.testFlag(Qt::AltModifier), key->isAutoRepeat()};
            if (ActionOf(press, true) == KeyAction::PressButton)
                static_cast<QAbstractButton *>(watched)->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (shownBefore_)
        return;
    shownBefore_ = true;
    // The window exists now and is not yet mapped.
    windowHandle()->installEventFilter(this);
    X11Window::SetFixedFrameHints(this);
    if (screen() && screen()->devicePixelRatio() != 1.0)
        X11Window::PlaceOnScreen(this, {property("Left").toInt(), property("Top").toInt()});
    // The window opens with the first stop of the tab sequence entered as if
    // by Tab: its text selected, so that typing replaces it. The window is not
    // active yet, so the line edit would not select it on its own.
    focusNextPrevChild(true);
    if (auto *edit = qobject_cast<QLineEdit *>(focusWidget()))
        edit->selectAll();
}
