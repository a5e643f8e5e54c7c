#include "Accessibility.h"

#include "AccessibleLineEdit.h"
#include "Announcer.h"
#include "TForm.h"
#include "TMessageBox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

namespace {

QAccessibleInterface *Factory(const QString &, QObject *object)
{
    if (auto *form = qobject_cast<TForm *>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    // Orca reads the text of an alert whatever its length; of a dialog, only
    // a text of three words or more.
    if (auto *box = qobject_cast<TMessageBox *>(object))
        return new QAccessibleWidget(box, QAccessible::AlertMessage);
    if (auto *announcer = qobject_cast<Announcer *>(object))
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    if (auto *edit = qobject_cast<QLineEdit *>(object))
        return new AccessibleLineEdit(edit);
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces()
{
    static const bool installed = (QAccessible::installFactory(&Factory), true);
    (void)installed;
}
