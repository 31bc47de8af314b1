// Ferlow's entry: creates the window, runs the start-up and then the window's messages.
#include <windows.h>

#include <memory>

#include "ferlow/Ferlow.h"
#include "ferlow/win32/MainWindow.h"
#include "ferlow/win32/RegistrySettings.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    ferlow::RegistrySettings settings;
    ferlow::ZelBinding zel(ferlow::SystemLoader(), ferlow::kLibraryFileName);
    ferlow::MainWindow window(instance);
    auto program = std::make_unique<ferlow::Program>(window, settings, zel);
    window.SetEvents(program.get());
    program->Main();
    if (!program->Unloaded()) window.RunMessageLoop();
    return 0;
}
