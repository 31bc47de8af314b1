// cross_process_bench.exe [CALLS]: under wine64, across processes. One library call to
// zelhost.exe (TSaveDesign, a status-only request) against its floor, the part of the exchange
// no implementation can leave out: the same request bytes copied into the view, one pump step
// (PeekMessageA with PM_REMOVE, dispatching what it gets), the send to the same host window,
// and the status read from the reply. A bare send (the copy and SendMessage alone) is timed
// beside them. Prints one line:
//   cross_process <library ns> <floor ns> <ratio> <bare send ns> <ratio to the bare send>
// each per call, the median over seven alternating runs of CALLS calls (default 500).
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

        auto* const view = static_cast<uint8_t*>(context.view);
        // The floor's steps; false when the host did not answer or sent no status of 0.
        const auto floorCall = [&] {
            std::memcpy(view, request.data(), request.size());
            MSG pending;
            if (PeekMessageA(&pending, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&pending);
                DispatchMessageA(&pending);
            }
            if (SendMessageA(window, message, 4, context.sessionId) != -1) return false;
            // R, then the block: count, then the status item's identifier, length and value.
            int32_t r, id, status;
            std::memcpy(&r, view, 4);
            std::memcpy(&id, view + 8, 4);
            std::memcpy(&status, view + 16, 4);
            return r >= 16 && id == ParamStatus && status == StatusOk;
        };
        const auto bareSend = [&] {
            std::memcpy(view, request.data(), request.size());
            return SendMessageA(window, message, 4, context.sessionId) == -1;
        };

        using Clock = std::chrono::steady_clock;
        enum { kLibrary, kFloor, kBare, kSubjects };
        std::vector<double> times[kSubjects];
        bool failed = false;
        for (int run = 0; run < 7 && !failed; ++run) {
            for (int pass = 0; pass < kSubjects; ++pass) {
                const int subject = (pass + run) % kSubjects;  // each goes first in turn
                const auto start = Clock::now();
                for (int i = 0; i < calls; ++i) {
                    if (subject == kLibrary) {
                        failed |= TSaveDesign(&context) != StatusOk;
                    } else if (subject == kFloor) {
                        failed |= !floorCall();
                    } else {
                        failed |= !bareSend();
                    }
                }
                const double ns =
                    std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls;
                times[subject].push_back(ns);
            }
        }
        if (!failed) {
            const double l = Median(times[kLibrary]), f = Median(times[kFloor]),
                         b = Median(times[kBare]);
            std::printf("cross_process %.0f %.0f %.3f %.0f %.3f\n", l, f, l / f, b, l / b);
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
