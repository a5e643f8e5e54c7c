/*
 * Runs the Qt program with TForm1 as its first, main window.
 */
#include "ProgramEntry.h"
#include "TApplication.h"
#include "TForm1.h"

int main(int argc, char *argv[])
{
    return RunProgram<TApplication>(
        argc, argv, [](TApplication &Application) { Application.CreateForm(Form1); });
}
