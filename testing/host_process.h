// zelhost.exe as a process of its own, for the tests under Wine, the demo and the benchmark.
#pragma once

#include <windows.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gen/ParameterBlock.h"
#include "zel32.h"

namespace zel {

// The folder of the running test program, with its trailing separator.
inline std::string Directory() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path);
    return dir.substr(0, dir.find_last_of("\\/") + 1);
}

// zelhost.exe started with a script, behind a window class of its own, or behind the class
// given and with further arguments.
class HostProcess {
public:
    explicit HostProcess(const std::string& script, const std::string& className = "",
                         const std::string& arguments = "") {
        const std::string tag = std::to_string(GetCurrentProcessId()) + "-" +
                                std::to_string(++instances_);
        suffix_ = "z" + tag;
        // The schematic editor's fall-back class with a suffix of this process: no other test
        // process can find it, and the PCB editor's primary class stays free for the tests that
        // need it (they hold the primary_host_window lock).
        className_ = className.empty() ? "ORVEL Kesta Schematic:" + suffix_ : className;
        const std::string base = Directory() + "zelhost-" + tag;
        scriptPath_ = base + ".script";
        logPath_ = base + ".log";
        std::ofstream(scriptPath_) << script;
        std::string command = "\"" + Directory() + "..\\testing\\zelhost.exe\" --class \"" +
                              className_ + "\" --script \"" + scriptPath_ + "\" --log \"" +
                              logPath_ + "\" " + arguments;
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
    std::string kind() const { return "sch:" + suffix_; }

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

// A script line that makes the host answer with status 0 and the record under `param`.
template <typename R>
inline std::string RecordReply(int32_t param, const R& record) {
    ParameterBlock block;
    const int32_t ok = StatusOk;
    block.Add(ParamStatus, &ok, 4);
    block.Add(param, &record, sizeof record);
    std::vector<uint8_t> view(4 + static_cast<size_t>(block.SerializedSize()));
    const int32_t size = block.SerializedSize();
    std::memcpy(view.data(), &size, 4);
    block.Serialize(view.data() + 4, size);
    std::ostringstream line;
    line << "raw ";
    for (uint8_t b : view) line << "0123456789abcdef"[b >> 4] << "0123456789abcdef"[b & 15];
    return line.str() + "\n";
}

inline NetRecord Net(int32_t id, const char* name) {
    NetRecord net{};
    net.id = id;
    std::strncpy(net.name, name, sizeof net.name);
    return net;
}

}  // namespace zel
