/*
 * Puts a notice in the notice box, titled with the application's name.
 */
#include "ShowNotice.h"

#include "TMessageBox.h"

#include <QCoreApplication>

void ShowNotice(std::string_view notice)
{
    TMessageBox::Show(QCoreApplication::applicationName(), notice, BoxKind::Notice);
}
