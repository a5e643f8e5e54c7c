#include "ErrorReport.h"
#include "Exception.h"
#include "TApplication.h"
#include "TForm1.h"

#include <optional>
#include <string>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    std::optional<TApplication> application;
    try {
        application.emplace(instance);
        application->CreateForm(Form1);
    } catch (const std::exception &error) {
        TApplication::ShowStartupFailure(error);
        return 1;
    } catch (...) {
        // A UTF-8 text, and an error that says so.
        TApplication::ShowStartupFailure(Exception(std::string(kUnknownError)));
        return 1;
    }
    return application->Run(showCommand);
}
