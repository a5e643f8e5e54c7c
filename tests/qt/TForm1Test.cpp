/*
 * Tests the calculator window built by FormFixture as `form`: each slot types into its fields
 * (reached through Edit), clicks its two buttons or presses keys, and then checks field text,
 * focus, fonts, geometry and the boxes that ModalBoxes records. Data-driven slots take their rows
 * from the shared case tables or from the window description file, and QTest runs the matching
 * slot once per row through QFETCH. Each slot that may open a box creates a ModalBoxes before that
 * action. The box's inspect or close callback runs while the box is open, so it can read fields,
 * copy text or send input at that moment. RILO_GUI_TEST_MAIN runs the slots, and the moc include
 * supplies the meta-object code that Q_OBJECT needs.
 */
#include "TForm1.h"
#include "CaseTables.h"
#include "FormFixture.h"
#include "GuiTestMain.h"
#include "LargeLossNotice.h"
#include "ModalBoxes.h"
#include "ShowNotice.h"
#include "TApplication.h"

#include <QClipboard>
#include <QFile>
#include <QFontInfo>
#include <QScreen>
#include <QToolTip>
#include <QXmlStreamReader>
#include <QtTest>

#include <functional>
#include <memory>

// These declarations register the three case structs with Qt's meta-type system, so that
// QTest::addColumn and QFETCH can carry them as row values.
Q_DECLARE_METATYPE(BehaviourCase)
Q_DECLARE_METATYPE(PasteCase)
Q_DECLARE_METATYPE(KeyCase)

class TForm1Test : public FormFixture
{
    Q_OBJECT

private:
    // This helper is private and not a slot, so QTest never runs it as a test of its own;
    // boxFitsTheScreen calls it once for each box kind.
    void BoxFitsTheScreen(const QString &text, BoxKind kind, bool wraps, bool cut);

private slots:
    // Each slot ending in _data fills the table for the slot of the same name without the suffix,
    // and QTest runs that slot once per row.
    void components_data();
    void components();
    void behaviourCases_data();
    void behaviourCases();
    void window();
    void buildingKeepsTheApplicationFont();
    void startValues();
    void calculateAndClear();
    void clearAfterConversionError();
    void noticeClosesEveryWay_data();
    void noticeClosesEveryWay();
    void hugeTextErrorFitsOnScreen_data();
    void hugeTextErrorFitsOnScreen();
    void noInputWhileABoxIsOpen_data();
    void noInputWhileABoxIsOpen();
    void boxBelongsToTheWindowWhenNoneIsActive();
    void boxFitsTheScreen_data();
    void boxFitsTheScreen();
    void clickIntoAFieldSelectsNothing();
    void pastes_data();
    void pastes();
    void typingKeepsWhatIsTyped();
    void widePaymentShowsItsStart();
    void keys_data();
    void keys();
};

// Builds one row per widget by reading the window description XML: its class, the name of the
// widget that encloses it, its geometry, and its title or text.
void TForm1Test::components_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    // Every component as the window description itself gives it.
    QFile file(QStringLiteral(RILO_WINDOW_DESCRIPTION));
    // The path comes from the RILO_WINDOW_DESCRIPTION macro; if the file cannot be opened, the
    // data slot fails and no rows are made.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // This is a stack of the names of widget elements that are still open; its last entry is the
    // innermost widget.
    QStringList parents;
    struct Row
    {
        QString name, className, parent, caption;
        QRect geometry;
    };
    QList<Row> rows;
    // Holds the name of the most recent property element, so a later string element can tell
    // whether it belongs to title or text.
    QString property;
    while (!xml.atEnd()) {
        xml.readNext();
        // The outermost widget has no parent on the stack, so it is pushed but gets no row; only
        // the widgets nested in it are tested.
        if (xml.isStartElement() && xml.name() == u"widget") {
            const QString name = xml.attributes().value(QStringLiteral("name")).toString();
            if (!parents.isEmpty())
                rows.append({name, xml.attributes().value(QStringLiteral("class")).toString(),
                             parents.last(), QString(), QRect()});
            // The name is pushed after the row is appended, so the elements nested in this widget
            // see it as parents.last().
            parents << name;
        } else if (xml.isEndElement() && xml.name() == u"widget") {
            parents.removeLast();
        } else if (xml.isStartElement() && xml.name() == u"property") {
            property = xml.attributes().value(QStringLiteral("name")).toString();
        } else if (xml.isStartElement() && !rows.isEmpty() && rows.last().name == parents.last()) {
            Row &row = rows.last();
            // moveLeft and moveTop keep the size, and setWidth and setHeight keep the top-left
            // corner, so x, y, width and height can come in any order.
            if (xml.name() == u"x")
                row.geometry.moveLeft(xml.readElementText().toInt());
            else if (xml.name() == u"y")
                row.geometry.moveTop(xml.readElementText().toInt());
            else if (xml.name() == u"width")
                row.geometry.setWidth(xml.readElementText().toInt());
            else if (xml.name() == u"height")
                row.geometry.setHeight(xml.readElementText().toInt());
            else if (xml.name() == u"string" && (property == u"title" || property == u"text") &&
                     row.className != u"QLineEdit")
                row.caption = xml.readElementText();
        }
    }
    QVERIFY(!xml.hasError());
    // The description must list exactly 24 nested widgets; a changed count fails here, before any
    // row is made.
    QCOMPARE(rows.size(), 24);
    // The row tag is the widget's object name; components reads it back through currentDataTag.
    for (const Row &row : rows)
        QTest::newRow(qPrintable(row.name))
            << row.className << row.parent << row.geometry << row.caption;
}

void TForm1Test::components()
{
    QFETCH(QString, className);
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    // The data tag is the widget's object name as components_data set it, so this name is used to
    // find the widget in the form.
    const QString name = QString::fromLatin1(QTest::currentDataTag());

    auto *widget = form->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    // The nearest enclosing widget in the XML must be the runtime parent, including the form
    // itself, whose name comes from the outermost widget element.
    QCOMPARE(widget->parentWidget()->objectName(), parentName);

    // For a label, only its position is compared with the XML; its size only has to hold the
    // caption and stay inside its parent.
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        // Labels keep their place and size themselves to their caption.
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->pos(), geometry.topLeft());
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(caption));
        // The right edge must lie strictly inside the parent's width, so the caption is not
        // clipped by the parent.
        QVERIFY(label->geometry().right() < label->parentWidget()->width());
    } else {
        // Every widget that is not a label must match the described geometry exactly, in both
        // position and size.
        QCOMPARE(widget->geometry(), geometry);
    }
    if (auto *group = qobject_cast<QGroupBox *>(widget))
        QCOMPARE(group->title(), caption);
    if (auto *button = qobject_cast<QPushButton *>(widget))
        QCOMPARE(button->text(), caption);

    // The window's font everywhere, the payment fields in bold.
    const QFont font = widget->font();
    QCOMPARE(font.family(), QStringLiteral("ＭＳ Ｐゴシック"));
    // QFontInfo gives the resolved pixel size as drawn, not the size that was requested.
    QCOMPARE(QFontInfo(font).pixelSize(), 12);
    QCOMPARE(font.bold(), name == "Edit7" || name == "Edit8");

    // Only the buttons carry hints.
    QCOMPARE(widget->toolTip().isEmpty(), className != "QPushButton");
}

void TForm1Test::behaviourCases_data()
{
    // Rows come from LoadBehaviourCases, and each case's name becomes its data tag.
    QTest::addColumn<BehaviourCase>("behaviour");
    for (const BehaviourCase &c : LoadBehaviourCases())
        QTest::newRow(c.name.c_str()) << c;
}

// Each case of the table, typed into the window's fields and calculated with
// a click on 計算. A box that opens is the application's: the error box with
// the stop icon, or the notice box, which shows the whole notice centred on
// the screen once the payments are written; when it has closed, the window
// takes input again with the focus where it was.
void TForm1Test::behaviourCases()
{
    QFETCH(BehaviourCase, behaviour);
    // kCaseInputs gives the table's input order: inputs[i] goes to the field that Info names for
    // entry i.
    for (std::size_t i = 0; i < kCaseInputs.size(); ++i)
        Edit(QLatin1String(Info(kCaseInputs[i]).name))
            ->setText(QString::fromStdString(behaviour.inputs[i]));
    // Both output fields start with a previous payment, so a case whose calculation leaves them
    // untouched expects that text back at the end.
    Edit("Edit7")->setText(kPreviousPayment);
    Edit("Edit8")->setText(kPreviousPayment);
    // Focus is placed on Edit3 so the last check can confirm that it returns there after any box.
    Edit("Edit3")->setFocus(Qt::OtherFocusReason);
    ModalBoxes boxes;
    QString edit7WhileOpen;
    // This callback runs while the box is open, which records what Edit7 held when the box
    // appeared.
    boxes.inspect = [&](TMessageBox *) {
        edit7WhileOpen = Edit("Edit7")->text();
    };
    form->Button1->click();

    // A case opens at most one box, so error and figureLine each come from at most one box.
    QVERIFY(boxes.seen.size() <= 1);
    QString error, figureLine;
    for (const auto &box : boxes.seen) {
        QCOMPARE(box.title, App().Title());
        QCOMPARE(box.buttons, QStringList{"OK"});
        QCOMPARE(edit7WhileOpen, QString::fromStdString(behaviour.edit7));
        // A box with an icon is the error box: its text is kept for the comparison below, and the
        // notice checks are skipped.
        if (box.hasIcon) {
            error = box.text;
            continue;
        }
        figureLine = QString::fromStdString(FigureLine(box.text.toStdString()));
        const QString notice =
            QString::fromStdString(ComposeLargeLossNotice(PaymentOf(behaviour.edit7)))
                .replace("\r\n", "\n");
        QCOMPARE(box.text, notice);
        // Shown whole, though a line wider than half this 800-pixel screen is
        // broken in two; the button centred beneath, the box on the screen.
        QCOMPARE(QString(box.shownText).remove(u'\n'), QString(notice).remove(u'\n'));
        // The button's centre must lie within 1 pixel of half the box's width.
        QVERIFY(qAbs(box.okButton.center().x() - box.width / 2) <= 1);
        const QRect screen = form->screen()->geometry();
        QVERIFY(qAbs(box.frame.center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(box.frame.center().y() - screen.center().y()) <= 1);
    }
    QCOMPARE(Edit("Edit7")->text(), QString::fromStdString(behaviour.edit7));
    QCOMPARE(Edit("Edit8")->text(), QString::fromStdString(behaviour.edit8));
    // When no error box opens, error stays empty, so such a case must give an empty expected
    // error.
    QCOMPARE(error, QString::fromStdString(behaviour.error));
    QCOMPARE(figureLine, QString::fromStdString(behaviour.figureLine));
    QVERIFY(form->isEnabled());
    // QTRY polls, because focus returns to the window only after the box has closed and the window
    // is active again.
    QTRY_COMPARE(QApplication::focusWidget(), Edit("Edit3"));
}

void TForm1Test::window()
{
    QCOMPARE(form->objectName(), QStringLiteral("Form1"));
    QCOMPARE(form->windowTitle(), QStringLiteral("雀荘Rilo店簡易計算機('A`)"));
    // The minimum and maximum equal the size, so the window cannot be resized.
    QCOMPARE(form->size(), QSize(325, 308));
    QCOMPARE(form->minimumSize(), QSize(325, 308));
    QCOMPARE(form->maximumSize(), QSize(325, 308));
    QCOMPARE(form->pos(), QPoint(192, 107));
    const Qt::WindowFlags flags = form->windowFlags();
    // Only the close button may be set; the minimize, maximize and help buttons must all be
    // absent.
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                       Qt::WindowContextHelpButtonHint)));
    QVERIFY(Form1 == nullptr); // only the application's CreateForm sets it
}

// The window is built in its own font (see TForm::changeEvent); the boxes,
// tooltips and menus keep the desktop's once it is built.
void TForm1Test::buildingKeepsTheApplicationFont()
{
    // The application fonts are captured before a second form is built, so any change made by
    // building it shows up in the comparisons.
    const QFont desktop = QApplication::font();
    const QFont boxes = QApplication::font("QMessageBox");
    TForm1 another(App());
    QCOMPARE(QApplication::font(), desktop);
    QCOMPARE(QApplication::font("QMessageBox"), boxes);
    QCOMPARE(QToolTip::font(), desktop);
    const QString family = QStringLiteral("ＭＳ Ｐゴシック");
    // families().value(0) yields an empty string rather than failing when the list is empty.
    QCOMPARE(another.font().families().value(0), family);
    QCOMPARE(another.font().pointSize(), 9);
    for (auto *edit : another.findChildren<QLineEdit *>()) {
        QCOMPARE(edit->font().families().value(0), family);
        QCOMPARE(edit->font().bold(), edit == another.Edit7 || edit == another.Edit8);
    }
}

void TForm1Test::startValues()
{
    for (const char *name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"})
        QCOMPARE(Edit(name)->text(), QStringLiteral("0"));
    QCOMPARE(Edit("Edit9")->text(), QStringLiteral("1000"));
    QCOMPARE(Edit("Edit7")->text(), QString());
    QCOMPARE(Edit("Edit8")->text(), QString());
    QCOMPARE(QApplication::focusWidget(), Edit("Edit1"));
    // Edit1 starts focused with its whole text selected, so the first keystroke replaces the 0.
    QCOMPARE(Edit("Edit1")->selectedText(), QStringLiteral("0"));
}

void TForm1Test::calculateAndClear()
{
    ModalBoxes boxes;
    // SetInputs fills the seven input fields in the table's order.
    SetInputs({"45000", "35000", "15000", "5000", "300", "500", "500"});
    // Text typed by hand into the output field must be replaced by the calculated payment.
    Edit("Edit7")->setText("typed by hand");
    form->Button1->click();
    // A payment is shown with a leading space, thousands separators and a trailing z.
    QCOMPARE(Edit("Edit7")->text(), QStringLiteral(" 20,500z"));
    QCOMPARE(Edit("Edit8")->text(), QStringLiteral(" 10,300z"));
    QCOMPARE(boxes.seen.size(), 0u);

    // Clear resets Edit1 to Edit4 and both outputs, but keeps Edit5, Edit6 and Edit9 as they were
    // set.
    form->Button2->click();
    for (const char *name : {"Edit1", "Edit2", "Edit3", "Edit4"})
        QCOMPARE(Edit(name)->text(), QStringLiteral("0"));
    QCOMPARE(Edit("Edit5")->text(), QStringLiteral("300"));
    QCOMPARE(Edit("Edit6")->text(), QStringLiteral("500"));
    QCOMPARE(Edit("Edit9")->text(), QStringLiteral("500"));
    QCOMPARE(Edit("Edit7")->text(), QString());
    QCOMPARE(Edit("Edit8")->text(), QString());
}

void TForm1Test::clearAfterConversionError()
{
    ModalBoxes boxes;
    // Two fields are invalid at the same time: Edit2 holds letters and Edit6 holds a single space.
    Edit("Edit2")->setText("abc");
    Edit("Edit6")->setText(" ");
    form->Button1->click();
    form->Button2->click();
    form->Button1->click(); // the side bet is still bad: the same error again
    // Both boxes quote the space, so even with Edit2 also invalid, the first click already reports
    // Edit6.
    QCOMPARE(boxes.seen.size(), 2u);
    QCOMPARE(boxes.seen[0].text, boxes.seen[1].text);
    QCOMPARE(boxes.seen[1].text, QStringLiteral("' ' は整数ではありません."));

    Edit("Edit6")->setText("0");
    form->Button1->click();
    // With Edit6 fixed, and Edit2 cleared to 0 earlier, no further box opens.
    QCOMPARE(boxes.seen.size(), 2u);
    QCOMPARE(Edit("Edit7")->text(), QStringLiteral(" 0z"));
}

void TForm1Test::noticeClosesEveryWay_data()
{
    // The way index selects one branch of the switch in noticeClosesEveryWay.
    QTest::addColumn<int>("way");
    QTest::newRow("Enter") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("close button") << 2;
    QTest::newRow("click") << 3;
}

void TForm1Test::noticeClosesEveryWay()
{
    QFETCH(int, way);
    // 200000 in the first field, with the others zero, leads to the notice box and not an error
    // box.
    SetInputs({"200000", "0", "0", "0", "0", "0", "1000"});
    ModalBoxes boxes;
    QString copied;
    // Ctrl+C is pressed before closing, so the copy is taken from the open box.
    boxes.close = [&](TMessageBox *box) {
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        copied = QGuiApplication::clipboard()->text();
        switch (way) {
        case 0:
            // Return goes to whichever widget in the box has focus.
            QTest::keyClick(box->focusWidget(), Qt::Key_Return);
            break;
        case 1:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case 2:
            box->close();
            break;
        default:
            // The OK button is found by its object name, OK.
            QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("OK")), Qt::LeftButton);
        }
    };
    form->Button1->click(); // returns only once the box has closed
    QCOMPARE(boxes.seen.size(), 1u);
    QCOMPARE(copied, boxes.seen.front().text);
    // No modal widget may remain once the notice has closed.
    QVERIFY(!QApplication::activeModalWidget());
}

void TForm1Test::hugeTextErrorFitsOnScreen_data()
{
    QTest::addColumn<QString>("field");
    // As a user would type it: 20,000 digits and one letter.
    QTest::newRow("20,000 digits and a letter") << QString(20000, QLatin1Char('9')) + u'a';
    // This row has 1,048,576 nines and no letter, and it must still be rejected with the same
    // not-an-integer message.
    QTest::newRow("a megabyte of digits") << QString(1 << 20, QLatin1Char('9'));
}

void TForm1Test::hugeTextErrorFitsOnScreen()
{
    QFETCH(QString, field);
    Edit("Edit1")->setText(field);
    // The field must take the whole text; a length limit would stop the report from covering all
    // of it.
    QCOMPARE(Edit("Edit1")->text().size(), field.size()); // no length limit

    ModalBoxes boxes;
    QString copied;
    boxes.inspect = [&](TMessageBox *box) {
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        copied = QGuiApplication::clipboard()->text();
    };
    form->Button1->click();
    QCOMPARE(boxes.seen.size(), 1u);
    const auto &box = boxes.seen.front();
    // The report quotes the beginning and the end of the field around one
    // mark, and Ctrl+C copies all of what the box holds.
    const QString message = "'" + field + "' は整数ではありません.";
    QCOMPARE(box.text.count(CutMark()), 1);
    // section(mark, 0, 0) is the text before the mark, and section(mark, 1) is everything after
    // it.
    const QString head = box.text.section(CutMark(), 0, 0);
    const QString tail = box.text.section(CutMark(), 1);
    // The head must be a prefix, and the tail a suffix, of the full message built from the field.
    QVERIFY(head.startsWith("'9999") && message.startsWith(head));
    QVERIFY(tail.endsWith("' は整数ではありません.") && message.endsWith(tail));
    // Ctrl+C copies the shortened text with its mark, not the full message.
    QCOMPARE(copied, box.text);
    // On screen: the head and what the message says at its end, wrapped by
    // the box only.
    const QString shown = QString(box.shownText).remove(u'\n');
    QCOMPARE(shown.count(CutMark()), 1);
    QVERIFY(shown.startsWith(head));
    QVERIFY(shown.endsWith("' は整数ではありません."));
    QVERIFY(form->screen()->geometry().contains(box.frame));
}

void TForm1Test::noInputWhileABoxIsOpen_data()
{
    QTest::addColumn<QString>("score"); // Edit1: a large loss, or a typing mistake
    QTest::newRow("notice") << "200000";
    QTest::newRow("error box") << "12a";
}

// Clicks and keys reach the calculator window as the display server delivers
// them, through its QWindow; while a box is open they do nothing.
void TForm1Test::noInputWhileABoxIsOpen()
{
    QFETCH(QString, score);
    Edit("Edit1")->setText(score);
    Edit("Edit2")->setText("0");
    // Focus is placed on Edit2 so the last check can confirm that it survives the box.
    Edit("Edit2")->setFocus(Qt::OtherFocusReason);
    ModalBoxes boxes;
    QString edit7AtOpen;
    boxes.inspect = [&](TMessageBox *) {
        // Input sent to the QWindow goes through Qt's normal delivery, including its blocking for
        // modal windows; sending it straight to the widgets would skip that.
        QWindow *window = form->windowHandle();
        const auto at = [&](QWidget *widget) {
            // Window events take window-local positions, so each widget's centre is mapped into
            // form coordinates.
            return widget->mapTo(form.get(), widget->rect().center());
        };
        edit7AtOpen = Edit("Edit7")->text();
        // Each of these inputs would change a field if it were delivered: clear, calculate, click
        // Edit4 and type 7, then Tab and Return.
        QTest::mouseClick(window, Qt::LeftButton, {}, at(form->Button2)); // Clear
        QTest::mouseClick(window, Qt::LeftButton, {}, at(form->Button1)); // Calculate
        QTest::mouseClick(window, Qt::LeftButton, {}, at(Edit("Edit4")));
        QTest::keyClick(window, Qt::Key_7);
        QTest::keyClick(window, Qt::Key_Tab);
        QTest::keyClick(window, Qt::Key_Return);
        // The wait gives queued input time to be processed before the box closes.
        QTest::qWait(50);
    };
    form->Button1->click();
    QCOMPARE(boxes.seen.size(), 1u);
    QCOMPARE(Edit("Edit1")->text(), score);
    QCOMPARE(Edit("Edit2")->text(), QStringLiteral("0"));
    QCOMPARE(Edit("Edit4")->text(), QStringLiteral("0"));
    // Edit7 must still hold whatever the calculation had written when the box opened.
    QCOMPARE(Edit("Edit7")->text(), edit7AtOpen);
    QTRY_COMPARE(QApplication::focusWidget(), Edit("Edit2"));

    // Once the box is closed the same input works again.
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                      form->Button2->mapTo(form.get(), form->Button2->rect().center()));
    QCOMPARE(Edit("Edit1")->text(), QStringLiteral("0"));
}

// A compositor that has not activated the window yet leaves no active window:
// the box still belongs to the calculator window, modal to it.
void TForm1Test::boxBelongsToTheWindowWhenNoneIsActive()
{
    // With no active window, the box cannot take its parent from the active window.
    QApplication::setActiveWindow(nullptr);
    QCOMPARE(QApplication::activeWindow(), nullptr);
    ModalBoxes boxes;
    QWidget *parent = nullptr;
    boxes.inspect = [&](TMessageBox *box) {
        parent = box->parentWidget();
    };
    ShowNotice("notice");
    QCOMPARE(boxes.seen.size(), 1u);
    // The box's parent must still be the calculator form.
    QCOMPARE(parent, form.get());
}

void TForm1Test::boxFitsTheScreen_data()
{
    QTest::addColumn<QString>("text");
    // wraps means the label gains line breaks beyond those in the text; cut means part of the text
    // is left out at a single mark.
    QTest::addColumn<bool>("wraps");
    QTest::addColumn<bool>("cut");
    const QString notice =
        QString::fromStdString(ComposeLargeLossNotice(123456)).replace("\r\n", "\n");
    QTest::newRow("thousands notice") << notice << false << false;
    QTest::newRow("short") << "'12a' は整数ではありません." << false << false;
    // The 100 repetitions form a line too wide for half the screen, so it wraps but is shown
    // whole.
    QTest::newRow("long line") << QString("負けてる ").repeated(100) << true << false;
    QTest::newRow("long word") << QString(1500, QLatin1Char('9')) << true << false;
    QTest::newRow("3000 full-width") << QString(3000, QChar(u'負')) << true << true;
    // 500 short lines need no wrapping, but there are too many to show, so the middle is cut.
    QTest::newRow("many lines") << QString("行\n").repeated(500) << false << true;
}

// On this 800 x 800 screen, every box fits with its OK button, whatever its
// text; what it cannot show is left out between its head and its tail,
// marked. Ctrl+C copies all of a notice, and an error's report as shown.
void TForm1Test::boxFitsTheScreen()
{
    QFETCH(QString, text);
    QFETCH(bool, wraps);
    QFETCH(bool, cut);
    for (const BoxKind kind : {BoxKind::Notice, BoxKind::Error})
        BoxFitsTheScreen(text, kind, wraps, cut);
}

void TForm1Test::BoxFitsTheScreen(const QString &text, BoxKind kind, bool wraps, bool cut)
{
    // The box lives on this helper's stack with the form as parent, and it is destroyed when the
    // helper returns.
    TMessageBox box("title", text.toStdString(), kind, form.get());
    box.show();
    // The frame geometry is only meaningful once the window has been exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QRect screen = form->screen()->availableGeometry();
    // The checks below assume the fixture's screen, whose available area is 800 by 800.
    QCOMPARE(screen.size(), QSize(800, 800));
    QVERIFY(screen.contains(box.frameGeometry()));
    auto *ok = box.findChild<QPushButton *>(QStringLiteral("OK"));
    QVERIFY(screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));

    auto *label = box.findChild<QLabel *>(QStringLiteral("Message"));
    const QStringList lines = label->text().split(u'\n');
    // No shown line may exceed half the screen's width, which is 400 pixels here.
    for (const QString &line : lines)
        QVERIFY(label->fontMetrics().horizontalAdvance(line) <= screen.width() / 2);
    QCOMPARE(label->text().count(u'\n') > text.count(u'\n'), wraps);
    // An error box shows this report built from the raw text, so the error kind is compared
    // against the report and the notice kind against the text itself.
    const QString report = QString::fromStdString(ErrorReportText(text.toStdString()));
    const QString whole = QString(kind == BoxKind::Error ? report : text).remove(u'\n');
    const QString shown = QString(label->text()).remove(u'\n');
    if (cut) {
        // The head and the tail of the text around one mark.
        QCOMPARE(shown.count(CutMark()), 1);
        const QString head = shown.section(CutMark(), 0, 0);
        const QString tail = shown.section(CutMark(), 1);
        QVERIFY(!head.isEmpty() && !tail.isEmpty());
        QVERIFY(whole.startsWith(head));
        QVERIFY(whole.endsWith(tail));
    } else {
        QCOMPARE(shown, whole);
    }

    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    // A notice copies its text exactly, while an error copies what it shows, line breaks aside.
    if (kind == BoxKind::Notice)
        QCOMPARE(copied, text);
    else
        QCOMPARE(QString(copied).remove(u'\n'), shown);
}

// A click places the caret and selects nothing.
void TForm1Test::clickIntoAFieldSelectsNothing()
{
    Edit("Edit4")->setText("678");
    // The click lands 5 pixels from the left edge, inside the text of 678.
    QTest::mouseClick(Edit("Edit4"), Qt::LeftButton, {}, QPoint(5, 10));
    QCOMPARE(QApplication::focusWidget(), Edit("Edit4"));
    // Focus arrives, but nothing is selected.
    QCOMPARE(Edit("Edit4")->selectedText(), QString());
}

void TForm1Test::pastes_data()
{
    QTest::addColumn<PasteCase>("paste");
    // Only the cases that apply to qt become rows.
    for (const PasteCase &c : LoadPasteCases())
        if (AppliesTo(c, "qt"))
            QTest::newRow(c.name.c_str()) << c;
}

// Each case of the table, pasted with Ctrl+V, with the context menu's Paste,
// and as a drop or a screen reader inserts it.
void TForm1Test::pastes()
{
    QFETCH(PasteCase, paste);
    QLineEdit *edit = Edit("Edit1");
    edit->setFocus(Qt::OtherFocusReason);
    // The clipboard serves Ctrl+V and paste(); insert receives the text directly.
    QGuiApplication::clipboard()->setText(QString::fromStdString(paste.pasted));
    const auto before = QString::fromStdString(paste.field.before);
    const QString field = before + QString::fromStdString(paste.field.after);
    const QString result = QString::fromStdString(paste.result.before + paste.result.after);
    // The caret must end after the expected text's before part; for example, a result.before of 12
    // puts the caret at 2.
    const auto caret = static_cast<int>(QString::fromStdString(paste.result.before).size());
    const std::function<void()> ways[] = {
        [&] { QTest::keySequence(edit, QKeySequence::Paste); },
        [&] { edit->paste(); },
        [&] { edit->insert(QString::fromStdString(paste.pasted)); },
    };
    for (const auto &way : ways) {
        // The field and the caret are reset before each way, so each way starts from the same
        // state.
        edit->setText(field);
        edit->setCursorPosition(static_cast<int>(before.size()));
        way();
        QCOMPARE(edit->text(), result);
        QCOMPARE(edit->cursorPosition(), caret);
    }
}

// Typing goes in as typed: only what is inserted is cut at a line break.
void TForm1Test::typingKeepsWhatIsTyped()
{
    QLineEdit *edit = Edit("Edit1");
    edit->setFocus(Qt::OtherFocusReason);
    // Selecting all first makes the typed text replace the starting 0.
    edit->selectAll();
    QTest::keyClicks(edit, "1 2");
    // The space typed between the digits is kept.
    QCOMPARE(edit->text(), QStringLiteral("1 2"));
}

void TForm1Test::widePaymentShowsItsStart()
{
    ModalBoxes boxes;
    // The two values that are not zero are the largest int, so the payment is wider than the
    // field.
    SetInputs({"0", "2147483647", "0", "0", "0", "0", "2147483647"});
    for (int round = 0; round < 2; ++round) { // the second time after showing its end
        form->Button1->click();
        QLineEdit *edit = Edit("Edit8");
        QCOMPARE(edit->text(), QStringLiteral(" 4,611,686,014,132,420z"));
        // The text must be wider than the field, otherwise no scrolling would take place.
        QVERIFY(edit->fontMetrics().horizontalAdvance(edit->text()) > edit->width());
        edit->repaint(); // where Qt decides what part shows
        // The character at the left edge is index 0, so the start of the text is visible.
        QCOMPARE(edit->cursorPositionAt(QPoint(0, edit->height() / 2)), 0);
        // The caret moves to the end without selecting, which scrolls the text so its end shows.
        edit->end(false);
        edit->repaint();
        // After scrolling, the left edge shows a later character. The next round checks that
        // calculating again brings the start back.
        QVERIFY(edit->cursorPositionAt(QPoint(0, edit->height() / 2)) > 0);
    }
}

void TForm1Test::keys_data()
{
    QTest::addColumn<KeyCase>("key");
    for (const KeyCase &c : LoadKeyCases())
        QTest::newRow(c.name.c_str()) << c;
}

// Each case of the table, pressed as the user presses it.
void TForm1Test::keys()
{
    QFETCH(KeyCase, key);
    // Fixed starting texts allow Edit7After and Edit1After to give the expected field contents for
    // each key.
    Edit("Edit1")->setText(kKeyEdit1);
    Edit("Edit7")->setText(kKeyEdit7);
    auto *focus = form->findChild<QWidget *>(QString::fromStdString(key.focus));
    focus->setFocus(Qt::OtherFocusReason);
    // Focus must have reached the case's widget before the key is pressed.
    QCOMPARE(QApplication::focusWidget(), focus);

    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, key.shift);
    modifiers.setFlag(Qt::ControlModifier, key.ctrl);
    modifiers.setFlag(Qt::AltModifier, key.alt);
    modifiers.setFlag(Qt::KeypadModifier, key.keypad);
    // Enter is sent for the keypad, and Return is sent otherwise, unless the case is Esc or Tab.
    Qt::Key pressed = key.keypad ? Qt::Key_Enter : Qt::Key_Return;
    if (key.key == KeyCase::Key::Esc)
        pressed = Qt::Key_Escape;
    else if (key.key == KeyCase::Key::Tab)
        pressed = key.shift ? Qt::Key_Backtab : Qt::Key_Tab;
    ModalBoxes boxes;
    QTest::keyClick(focus, pressed, modifiers);

    QCOMPARE(Edit("Edit7")->text(), QString::fromStdString(Edit7After(key)));
    QCOMPARE(Edit("Edit1")->text(), QString::fromStdString(Edit1After(key)));
    // No key case may open a box or close the window.
    QCOMPARE(boxes.seen.size(), 0u);
    QVERIFY(form->isVisible());
    QWidget *after = QApplication::focusWidget();
    QCOMPARE(after->objectName(), QString::fromStdString(key.focusAfter));
    // Entered from the keyboard: typing replaces the whole text.
    if (auto *edit = qobject_cast<QLineEdit *>(after); edit && key.key == KeyCase::Key::Tab)
        QCOMPARE(edit->selectedText(), edit->text());
}

// The macro provides the main function that runs this test class.
RILO_GUI_TEST_MAIN(TForm1Test)

#include "TForm1Test.moc"
