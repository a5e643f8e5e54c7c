/*
 * Shows the notice in the program's own box, titled with the host's title.
 */
#include "ShowNotice.h"

#include "TMessageBox.h"

void ShowNotice(FormOwner &host, std::string_view notice)
{
    TMessageBox::Show(host, host.Title(), notice);
}
