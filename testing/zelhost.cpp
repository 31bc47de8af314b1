// zelhost.exe --class NAME [--script FILE] [--log FILE] [--design FILE [--write-design FILE]]
//             [--open-answers N,N,...] [--first-session N]
// The stand-in host as a Windows process: a top-level window of the class answers the host
// protocol with the replies of the script in order (then the scripted defaults) and writes one
// log line per request and command. With --design it serves that PCB design instead (design
// mode) and writes the design to the --write-design file after every close request and at
// exit. --open-answers answers the first opens (command 1) with the values in order, then
// accepts. --first-session N hands out N as the first session identifier, then counts up.
// Closing the window ends the program.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "testing/DesignModel.h"
#include "testing/DesignResponder.h"
#include "testing/StandInHost.h"

namespace {

zel::testing::StandInHost* g_host = nullptr;
UINT g_hostMessage = 0;
std::FILE* g_log = nullptr;
size_t g_loggedRequests = 0;
size_t g_loggedCommands = 0;

void LogNewRecords() {
    if (g_log == nullptr) return;
    for (; g_loggedRequests < g_host->requests().size(); ++g_loggedRequests)
        std::fprintf(g_log, "%s\n", LogLine(g_host->requests()[g_loggedRequests]).c_str());
    for (; g_loggedCommands < g_host->commands().size(); ++g_loggedCommands)
        std::fprintf(g_log, "%s\n", LogLine(g_host->commands()[g_loggedCommands]).c_str());
    std::fflush(g_log);
}

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    if (g_hostMessage != 0 && message == g_hostMessage) {
        const LRESULT answer = g_host->HandleMessage(message, wParam, lParam);
        LogNewRecords();
        return answer;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
    std::string className, scriptPath, logPath, designPath, writePath, openAnswers, firstSession;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--class") className = argv[i + 1];
        else if (option == "--script") scriptPath = argv[i + 1];
        else if (option == "--log") logPath = argv[i + 1];
        else if (option == "--design") designPath = argv[i + 1];
        else if (option == "--write-design") writePath = argv[i + 1];
        else if (option == "--open-answers") openAnswers = argv[i + 1];
        else if (option == "--first-session") firstSession = argv[i + 1];
    }
    if (className.empty()) {
        std::fprintf(stderr, "usage: zelhost --class NAME [--script FILE] [--log FILE]"
                             " [--design FILE [--write-design FILE]] [--open-answers N,...]"
                             " [--first-session N]\n");
        return 2;
    }

    zel::testing::StandInHost host;
    g_host = &host;
    g_hostMessage = RegisterWindowMessageA("MmfAppMessage");
    if (!scriptPath.empty()) {
        std::ifstream script(scriptPath);
        std::vector<zel::testing::Reply> replies;
        if (!script || !zel::testing::ParseScript(script, replies)) {
            std::fprintf(stderr, "zelhost: cannot read script %s\n", scriptPath.c_str());
            return 2;
        }
        for (auto& reply : replies) host.script().Queue(std::move(reply));
    }
    for (const char* at = openAnswers.c_str(); *at != '\0';) {
        char* end;
        host.QueueOpenAnswer(static_cast<intptr_t>(std::strtoll(at, &end, 10)));
        at = *end == ',' ? end + 1 : end + std::strlen(end);
    }
    if (!firstSession.empty())
        host.SetNextSessionId(static_cast<int32_t>(std::strtol(firstSession.c_str(), nullptr, 10)));
    if (!logPath.empty()) g_log = std::fopen(logPath.c_str(), "w");

    zel::testing::DesignModel design;
    zel::testing::DesignResponder designMode(design);
    auto writeDesign = [&] {
        if (writePath.empty()) return;
        std::ofstream out(writePath);
        design.Write(out);
    };
    if (!designPath.empty()) {
        std::ifstream file(designPath);
        std::string error;
        if (!file || !design.Read(file, &error)) {
            std::fprintf(stderr, "zelhost: cannot read design %s: %s\n", designPath.c_str(),
                         error.c_str());
            return 2;
        }
        designMode.onClose = writeDesign;
        host.SetResponder(&designMode);
    }

    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = HostWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = className.c_str();
    if (!RegisterClassA(&windowClass)) return 1;
    HWND window = CreateWindowExA(0, className.c_str(), "zelhost", WS_OVERLAPPEDWINDOW, 0, 0,
                                  100, 100, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr) return 1;

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    LogNewRecords();
    if (g_log) std::fclose(g_log);
    if (!designPath.empty()) writeDesign();
    return 0;
}
