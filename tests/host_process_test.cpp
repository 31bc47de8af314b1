// Sessions with zelhost.exe as a process of its own, over the real Win32 calls: the section
// handle duplicated into the host, round trips, close, and a host that dies mid-session.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Zel32/ZelDll.h"
#include "zel32/api.h"
#include "zel32/status.h"

namespace zel {
namespace {

std::string Directory() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path);
    return dir.substr(0, dir.find_last_of("\\/") + 1);
}

// zelhost.exe started with a script, behind a window class of its own.
class HostProcess {
public:
    explicit HostProcess(const std::string& script) {
        const std::string tag = std::to_string(GetCurrentProcessId()) + "-" +
                                std::to_string(++instances_);
        suffix_ = "z" + tag;
        className_ = "ORVEL Nimbo:" + suffix_;
        const std::string base = Directory() + "zelhost-" + tag;
        scriptPath_ = base + ".script";
        logPath_ = base + ".log";
        std::ofstream(scriptPath_) << script;
        std::string command = "\"" + Directory() + "..\\testing\\zelhost.exe\" --class \"" +
                              className_ + "\" --script \"" + scriptPath_ + "\" --log \"" +
                              logPath_ + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &process_))
            return;
        CloseHandle(process_.hThread);
        for (int i = 0; i < 300 && !FindWindowA(className_.c_str(), nullptr); ++i) Sleep(50);
    }
    ~HostProcess() {
        if (process_.hProcess) {
            Kill();
            CloseHandle(process_.hProcess);
        }
        DeleteFileA(scriptPath_.c_str());
        DeleteFileA(logPath_.c_str());
    }

    bool ready() const { return FindWindowA(className_.c_str(), nullptr) != nullptr; }
    std::string kind() const { return "pcb:" + suffix_; }

    // Closes the window and waits for the program to end; its exit code.
    DWORD Quit() {
        PostMessageA(FindWindowA(className_.c_str(), nullptr), WM_CLOSE, 0, 0);
        WaitForSingleObject(process_.hProcess, 20000);
        DWORD code = 1;
        GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }
    void Kill() {
        TerminateProcess(process_.hProcess, 9);
        WaitForSingleObject(process_.hProcess, 20000);
    }

    // The log lines, without the hex dump of the requests.
    std::vector<std::string> Log() const {
        std::ifstream in(logPath_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("request ", 0) == 0) line = line.substr(0, line.rfind(' '));
            lines.push_back(line);
        }
        return lines;
    }

private:
    static inline int instances_ = 0;
    std::string suffix_, className_, scriptPath_, logPath_;
    PROCESS_INFORMATION process_{};
};

TEST(HostProcess, OpenRoundTripsAndClose) {
    HostProcess host("version 16000\nstatus 0\nstatus 32150\nstatus 0\n");
    ASSERT_TRUE(host.ready());
    SessionContext context{};
    ASSERT_EQ(TOpenDesign(0, 16000, host.kind().c_str(), &context), StatusOk);
    EXPECT_EQ(context.sessionId, 1);
    EXPECT_EQ(CallNoArgs(&context, "ZEL_TSaveDesign"), StatusOk);
    EXPECT_EQ(CallNoArgs(&context, "ZEL_TUnHighlightAll"), 32150);
    EXPECT_EQ(TCloseDesign(&context, "board"), StatusOk);
    EXPECT_EQ(context.sessionId, 0);
    EXPECT_EQ(host.Quit(), 0u);
    // The host mapped its duplicate of the handle, found the signature and accepted; the
    // handle's value (the middle word of the first line) is the host's own.
    const std::vector<std::string> expected = {
        "request 1 ZEL_TOpenDesign",
        "command 4 1 -1",
        "request 1 ZEL_TSaveDesign",
        "command 4 1 -1",
        "request 1 ZEL_TUnHighlightAll",
        "command 4 1 -1",
        "request 1 ZEL_TCloseDesign",
        "command 4 1 -1",
        "command 2 1 0",
    };
    std::vector<std::string> log = host.Log();
    ASSERT_EQ(log.size(), expected.size() + 1);
    EXPECT_EQ(log[0].substr(0, 10), "command 1 ");
    EXPECT_EQ(log[0].substr(log[0].size() - 3), " -1");
    EXPECT_EQ(std::vector<std::string>(log.begin() + 1, log.end()), expected);
}

TEST(HostProcess, DeadHostFailsTheNextCallPromptly) {
    HostProcess host("");
    ASSERT_TRUE(host.ready());
    SessionContext context{};
    ASSERT_EQ(TOpenDesign(0, 16000, host.kind().c_str(), &context), StatusOk);
    EXPECT_EQ(CallNoArgs(&context, "ZEL_TSaveDesign"), StatusOk);
    host.Kill();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(CallNoArgs(&context, "ZEL_TSaveDesign"), StatusFatalError);
    EXPECT_EQ(TCloseDesign(&context, nullptr), StatusServerError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(context.sessionId, 0);
    EXPECT_FALSE(IsLiveSession(1));
}

}  // namespace
}  // namespace zel
