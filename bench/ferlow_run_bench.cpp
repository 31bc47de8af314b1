// ferlow_run_bench [ITEMS...] [benchmark options]: the free item run on generated boards of
// ITEMS pads and vias (1,000 and 10,000 when none are given) against the in-process stand-in
// host: time and requests per multi-layer item. Every free pad with a hole is connected and
// the free vias are converted by matching.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Zel32/os/InProcessPlatform.h"
#include "ferlow/Ferlow.h"
#include "testing/DesignModel.h"
#include "testing/DesignResponder.h"
#include "testing/StandInHost.h"
#include "tests/ferlow_test_view.h"

namespace {

using namespace zel::testing;
using ferlow::ControlId;

// A board with `items` pads and vias on the multi layer, a fifth of them free. Pad styles
// 0 to 15, every fourth without a hole; via styles 0 to 7, whose holes and shapes match pad
// styles 1, 3, 5 and 7 for the even ones and no pad style for the odd ones.
DesignModel Board(int items) {
    DesignModel design;
    design.layers = {{1, "TOP", 0}, {2, "BOTTOM", 0}, {3, "MULTI", 2}};
    auto shapes = [](std::vector<DesignShape>& into, int32_t style, int32_t size) {
        for (int32_t layer : {1, 2})
            into.push_back({style, layer, {0, 0, 0, 1, 0, size, size, size, size, 0, 0}});
    };
    for (int32_t id = 0; id < 16; ++id) {
        const int32_t size = 40 + 4 * id;
        design.padStyles.push_back(
            {id, "P" + std::to_string(id), id % 4 == 0 ? 0 : size / 2, {}, 1, 2});
        shapes(design.padShapes, id, size);
    }
    for (int32_t id = 0; id < 8; ++id) {
        const int32_t size = id % 2 == 0 ? 40 + 4 * (id + 1) : 30 + id;
        design.viaStyles.push_back({id, "V" + std::to_string(id), size / 2, {}, 1, 2});
        shapes(design.viaShapes, id, size);
    }
    for (int32_t id = 1; id <= 100; ++id)
        design.nets.push_back({id, id == 1 ? "GND" : "N" + std::to_string(id)});
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    for (int32_t n = 0; n < items; ++n) {
        DesignItem item;
        item.kind = n % 2 == 0 ? DesignItem::Kind::Pad : DesignItem::Kind::Via;
        item.id = n / 2 + 1;
        item.styleId = static_cast<int32_t>(next(item.kind == DesignItem::Kind::Pad ? 16 : 8));
        item.netId = next(5) == 0 ? 0 : static_cast<int32_t>(1 + next(100));
        item.x = n * 10;
        item.layerId = 3;
        design.items.push_back(item);
    }
    return design;
}

void FreeItemRun(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    const DesignModel board = Board(items);
    DesignModel design;
    DesignResponder responder(design);
    StandInHost host;
    host.SetResponder(&responder);
    InProcessHostWindow window(host, "ORVEL PCB");
    ferlow::ZelBinding zel(ferlow::SystemLoader(), ZEL32_LIBRARY);
    ferlow::MemorySettings settings;
    size_t requests = 0;
    for (auto _ : state) {
        state.PauseTiming();
        design = board;
        ferlow::testing::TestView view;
        ferlow::Program program(view, settings, zel);
        view.events = &program;
        program.Main();
        view.Click(ControlId::chkAll);
        view.Click(ControlId::chkConvertVias);
        host.ClearRecords();
        state.ResumeTiming();
        view.Click(ControlId::cmdGo);
        state.PauseTiming();
        requests += host.requests().size();
        view.Close();
        zel::os::inproc::DiscardPendingMessages();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * items);
    state.counters["requests/item"] =
        static_cast<double>(requests) / static_cast<double>(state.iterations() * items);
    state.counters["time/item"] = benchmark::Counter(
        static_cast<double>(state.iterations() * items),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        const long items = std::strtol(argv[i], &end, 10);
        if (*argv[i] == '\0' || *end != '\0' || items < 1 || items > 1000000) {
            std::fprintf(stderr, "not a number of items (1 to 1000000): %s\n", argv[i]);
            return 2;
        }
        sizes.push_back(static_cast<int>(items));
    }
    if (sizes.empty()) sizes = {1000, 10000};
    auto* run = benchmark::RegisterBenchmark("FreeItemRun", FreeItemRun);
    for (int items : sizes) run->Arg(items);
    run->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
