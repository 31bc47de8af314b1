// ferlowdemo.exe --folder DIR --board FILE --written FILE [--drive [--shot FILE]]
// The demo: zelhost.exe serves the board as the PCB editor, and Ferlow.exe (from DIR, with
// zel32.dll beside it) opens on it. With --drive it works the window itself: all free pads with
// a hole and the free vias by matching at 25 % tolerances onto GND, then Go; with --shot it
// writes the window's place on the screen to FILE and waits for FILE.done before it closes the
// window, so that a picture can be taken. Without --drive the user works the window and closes
// it. Then the host writes the design to the --written file, and what changed is printed.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "testing/DesignChanges.h"
#include "testing/DesignModel.h"
#include "testing/FerlowDriver.h"
#include "testing/host_process.h"

namespace {

using C = ferlow::ControlId;

bool ReadDesign(const std::string& path, zel::testing::DesignModel& design) {
    std::ifstream file(path);
    std::string error;
    if (file && design.Read(file, &error)) return true;
    std::fprintf(stderr, "ferlowdemo: cannot read %s %s\n", path.c_str(), error.c_str());
    return false;
}

void Step(const char* text) {
    std::printf("  %s\n", text);
    std::fflush(stdout);
}

void Drive(zel::testing::FerlowDriver& ferlow, const std::string& shot) {
    Step("check \"&ALL free pads\"");
    ferlow.Check(C::chkAll, true);
    Step("check \"Convert Free Vias to Pads and connect\", \"Auto Convert\"");
    ferlow.Check(C::chkConvertVias, true);
    ferlow.Click(C::opAuto0);
    Step("move \"Pad Dimension Error\" and \"Hole Error\" to 25 %");
    ferlow.MoveSlider(C::slidePad, 25);
    ferlow.MoveSlider(C::slideHole, 25);
    Step("net: GND (preselected); click Go");
    std::vector<std::string> messages;
    if (!ferlow.Go(&messages)) std::printf("  the run did not end in time\n");
    for (const std::string& message : messages) std::printf("  message: %s\n", message.c_str());
    std::printf("  Item Count:%s, progress %d %%\n", ferlow.Text(C::lblItems).c_str(),
                static_cast<int>(ferlow.Send(C::progBar, PBM_GETPOS)));
    if (!shot.empty()) {
        RECT rect;
        GetWindowRect(ferlow.Window(), &rect);
        std::ofstream(shot) << rect.right - rect.left << "x" << rect.bottom - rect.top << "+"
                            << rect.left << "+" << rect.top << "\n";
        const std::string done = shot + ".done";
        for (int i = 0; i < 600 && GetFileAttributesA(done.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
            Sleep(50);
    }
    Step("close the window");
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder, board, written, shot;
    bool drive = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--drive") drive = true;
        else if (option == "--folder" && hasValue) folder = argv[++i];
        else if (option == "--board" && hasValue) board = argv[++i];
        else if (option == "--written" && hasValue) written = argv[++i];
        else if (option == "--shot" && hasValue) shot = argv[++i];
    }
    if (folder.empty() || board.empty() || written.empty()) {
        std::fprintf(stderr, "usage: ferlowdemo --folder DIR --board FILE --written FILE"
                             " [--drive [--shot FILE]]\n");
        return 2;
    }
    zel::testing::DesignModel before, after;
    if (!ReadDesign(board, before)) return 1;

    zel::HostProcess host("", "ORVEL PCB",
                          "--design \"" + board + "\" --write-design \"" + written + "\"");
    if (!host.ready()) {
        std::fprintf(stderr, "ferlowdemo: the stand-in PCB editor did not start\n");
        return 1;
    }
    std::printf("PCB editor (stand-in) serves %s\n", board.c_str());
    zel::testing::FerlowDriver ferlow(folder + "\\Ferlow.exe", folder);
    if (!ferlow.Started()) {
        std::fprintf(stderr, "ferlowdemo: Ferlow did not start\n");
        return 1;
    }
    std::printf("Ferlow is open on it\n");
    std::fflush(stdout);
    if (drive) {
        Drive(ferlow, shot);
        ferlow.Close();
    } else {
        std::printf("work the window, then close it\n");
        std::fflush(stdout);
        while (ferlow.Window()) Sleep(200);
    }
    host.Quit();
    if (!ReadDesign(written, after)) return 1;
    std::printf("\nWhat changed in the design:\n%s",
                zel::testing::DescribeChanges(before, after).c_str());
    return 0;
}
