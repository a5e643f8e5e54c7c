#include "TForm1.h"

#include "Announcer.h"
#include "ShowNotice.h"

TForm1 *Form1 = nullptr;

TForm1::TForm1(CommandGuard &owner) : TForm(owner)
{
    setupUi(this);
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
    // The field of the description that bears the name.
    return findChild<QLineEdit *>(QLatin1String(Info(field).name));
}

std::string TForm1::Text(Field field)
{
    return Edit(field)->text().toStdString();
}

void TForm1::SetText(Field field, const std::string &text)
{
    Edit(field)->setText(QString::fromStdString(text));
}

void TForm1::ShowNotice(const std::string &notice)
{
    ::ShowNotice(QString::fromStdString(notice));
}

void TForm1::Announce(const std::string &text)
{
    Announcer::Announce(this, QString::fromStdString(text));
}
