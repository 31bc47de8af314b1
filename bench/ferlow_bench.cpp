// ferlow_bench BOARD... [benchmark options]: Ferlow's start-up per item on generated boards
// (samples/make-board), through the library as the program binds it, against the stand-in
// host in design mode. For each board: the start-up listing every style, and the one that
// lists only the styles of free items (the setting CheckExist), which enumerates the multi
// layer's items for each style. Counters: items, requests per item, ns per item.
// The run over the free items has its own benchmark, ferlow_run_bench.cpp.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Zel32/os/InProcessPlatform.h"
#include "ferlow/Ferlow.h"
#include "testing/DesignModel.h"
#include "testing/DesignResponder.h"
#include "testing/StandInHost.h"
#include "tests/ferlow_test_view.h"

namespace {

using namespace ferlow;
using zel::testing::DesignModel;
using zel::testing::DesignResponder;
using zel::testing::StandInHost;

struct Board {
    std::string name;
    std::string text;
    size_t items = 0;  // pads and vias
};

// The host window: the stand-in host in design mode, counting the requests and keeping no
// record of them (a large board's start-up sends millions).
struct DesignHost {
    explicit DesignHost(const Board& board) {
        std::istringstream in(board.text);
        std::string error;
        if (!design.Read(in, &error)) std::fprintf(stderr, "%s: %s\n", board.name.c_str(), error.c_str());
        host.SetResponder(&responder);
        window = zel::os::inproc::CreateWindow(
            "ORVEL PCB", zel::testing::InProcessHostWindow::kHostProcessId,
            [this](zel::os::Window, uint32_t message, zel::os::WParam w, zel::os::LParam l) {
                const auto answer = host.HandleMessage(message, w, l);
                requests += host.requests().size();
                host.ClearRecords();
                return answer;
            });
    }
    ~DesignHost() { zel::os::inproc::DestroyWindow(window); }
    DesignModel design;
    DesignResponder responder{design};
    StandInHost host;
    zel::os::Window window;
    size_t requests = 0;
};

void StartUp(benchmark::State& state, const Board& board, bool onlyStylesInUse) {
    ZelBinding zel{SystemLoader(), ZEL32_LIBRARY};
    double seconds = 0;
    size_t requests = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DesignHost host(board);
        MemorySettings settings;
        if (onlyStylesInUse) settings.values["Ferlow\\SETTINGS\\CheckExist"] = "True";
        testing::TestView view;
        testing::CountingProgram program{view, settings, zel};
        view.events = &program;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        program.Main();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        if (!view.shown) state.SkipWithError("the start-up did not show the window");
        requests += host.requests;
        view.Close();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["items"] = static_cast<double>(board.items);
    state.counters["requests_per_item"] = static_cast<double>(requests) / runs / board.items;
    state.counters["ns_per_item"] = seconds * 1e9 / runs / board.items;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    static std::vector<Board> boards;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i]);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 2;
        }
        Board board{argv[i], std::string(std::istreambuf_iterator<char>(in), {}), 0};
        // A board the host cannot read would measure an empty design.
        DesignModel design;
        std::istringstream text(board.text);
        std::string error;
        if (!design.Read(text, &error)) {
            std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
            return 2;
        }
        std::istringstream lines(board.text);
        for (std::string line; std::getline(lines, line);)
            board.items += line.rfind("pad ", 0) == 0 || line.rfind("via ", 0) == 0;
        boards.push_back(std::move(board));
    }
    for (const Board& board : boards) {
        const std::string items = std::to_string(board.items);
        benchmark::RegisterBenchmark(("FerlowStartUp/" + items + "/all-styles").c_str(),
                                     [&board](benchmark::State& s) { StartUp(s, board, false); })
            ->Unit(benchmark::kMillisecond)->Iterations(1);
        benchmark::RegisterBenchmark(("FerlowStartUp/" + items + "/styles-in-use").c_str(),
                                     [&board](benchmark::State& s) { StartUp(s, board, true); })
            ->Unit(benchmark::kMillisecond)->Iterations(1);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
