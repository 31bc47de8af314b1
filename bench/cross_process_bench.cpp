// cross_process_bench.exe [CALLS]: under wine64, across processes. One library call to
// zelhost.exe (TSaveDesign, a status-only request) against a bare SendMessage round trip to the same host
// window with the same request bytes put back into the view. Prints one line:
//   cross_process <library ns per call> <floor ns per call> <ratio>
// each the median over seven alternating runs of CALLS calls (default 500).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "testing/host_process.h"
#include "zel32.h"

namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int calls = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
    zel::HostProcess host("");
    if (!host.ready()) {
        std::fprintf(stderr, "cannot start zelhost.exe\n");
        return 1;
    }
    SessionContext context{};
    int exitCode = 1;
    if (TOpenDesign(0, InterfaceV16, host.kind().c_str(), &context) == StatusOk) {
        // The request of a status-only call as the transport lays it out: L, name, S, n = 0.
        const char name[] = "ZEL_TSaveDesign";
        std::vector<uint8_t> request(4 + sizeof name + 8, 0);
        const int32_t l = sizeof name, s = 4;
        std::memcpy(request.data(), &l, 4);
        std::memcpy(request.data() + 4, name, sizeof name);
        std::memcpy(request.data() + 4 + sizeof name, &s, 4);
        const UINT message = RegisterWindowMessageA("MmfAppMessage");
        HWND window = static_cast<HWND>(context.hostWindow);

        using Clock = std::chrono::steady_clock;
        std::vector<double> library, floor;
        bool failed = false;
        for (int run = 0; run < 7 && !failed; ++run) {
            for (int pass = 0; pass < 2; ++pass) {
                const bool subject = (pass == 0) == (run % 2 == 0);
                const auto start = Clock::now();
                for (int i = 0; i < calls; ++i) {
                    if (subject) {
                        failed |= TSaveDesign(&context) != StatusOk;
                    } else {
                        std::memcpy(context.view, request.data(), request.size());
                        failed |= SendMessageA(window, message, 4, context.sessionId) != -1;
                    }
                }
                const double ns =
                    std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls;
                (subject ? library : floor).push_back(ns);
            }
        }
        if (!failed) {
            const double l = Median(library), f = Median(floor);
            std::printf("cross_process %.0f %.0f %.3f\n", l, f, l / f);
            exitCode = 0;
        } else {
            std::fprintf(stderr, "a call failed\n");
        }
        TCloseDesign(&context, nullptr);
    } else {
        std::fprintf(stderr, "cannot open a session with zelhost.exe\n");
    }
    host.Quit();
    return exitCode;
}
