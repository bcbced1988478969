// Program entry: start the application, create the main window, run, end with exit code 0.
#include "winui/forms/Application.h"
#include "app/Main.h"

#include <cstdlib>

[[noreturn]] void RunApplication() {
    {
        TApplication application;
        application.Initialize();
        application.SetTitle("PELK");
        application.CreateForm(Form1);
        application.Run();
        // Leaving the block destroys the main window with its components, then ends COM.
    }
    std::exit(0);
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    RunApplication();
}
