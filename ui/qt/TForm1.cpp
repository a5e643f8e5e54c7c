/*
 * Builds the first window from its description, finds each field's line edit by name, and forwards
 * the button clicks and the creation to form_. It also serves form_'s requests to read and set
 * field text, show notices and make announcements.
 */
#include "TForm1.h"

#include "Announcer.h"
#include "ShowNotice.h"

TForm1 *Form1 = nullptr;

TForm1::TForm1(FormOwner &owner) : TForm(owner)
{
    setupUi(this);
    // Indexed by the field's value, so Edit reaches a line edit without a search.
    for (const FieldInfo &info : kFields)
        edits_[std::size_t(info.field)] = findChild<QLineEdit *>(QLatin1String(info.name));
    // Loaded runs before FormCreate, so the form's code finds the layout scaled and every field
    // one line.
    Loaded();
    BindClick(Button1, &TForm1::Button1Click);
    BindClick(Button2, &TForm1::Button2Click);
    FormCreate(this);
}

void TForm1::FormCreate(QObject *)
{
    form_.FormCreate();
}

void TForm1::Button1Click(QObject *)
{
    form_.Button1Click();
}

void TForm1::Button2Click(QObject *)
{
    form_.Button2Click();
}

QLineEdit *TForm1::Edit(Field field) const
{
    return edits_[std::size_t(field)];
}

// Qt's toStdString gives UTF-8, which fromStdString in SetText reads back.
std::string TForm1::Text(Field field)
{
    return Edit(field)->text().toStdString();
}

void TForm1::SetText(Field field, const std::string &text)
{
    QLineEdit *edit = Edit(field);
    edit->setText(QString::fromStdString(text));
    // A payment wider than its field shows from its start, as an amount is
    // read; Qt would show its end, which reads as another amount.
    if (Info(field).role == FieldRole::Payment)
        edit->setCursorPosition(0);
}

void TForm1::ShowNotice(const std::string &notice)
{
    ::ShowNotice(notice);
}

void TForm1::Announce(const std::string &text)
{
    Announcer::Announce(this, QString::fromStdString(text));
}

void TForm1::AnnounceAfterErrorBox(const std::string &text)
{
    // The message waits until an error box about to open has closed.
    Announcer::AnnounceAfterBox(this, QString::fromStdString(text));
}
