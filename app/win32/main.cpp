#include "StartupGuard.h"
#include "TApplication.h"
#include "TForm1.h"

#include <optional>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    std::optional<TApplication> application;
    // The start-up failure box needs no application: it reports an
    // application that could not be built too.
    if (!Started(
            [&] {
                application.emplace(instance);
                application->CreateForm(Form1);
            },
            [](const std::exception &error) { TApplication::ShowStartupFailure(error); }))
        return kStartupFailed;
    return application->Run(showCommand);
}
