// ParameterBlock serialize and parse against a plain memcpy of the same bytes, for a reply of
// a status and one record: 116 bytes (a net), 484 (a pad), 1212 (an attribute, held on the
// heap rather than inline).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/Ratio.h"
#include "gen/ParameterBlock.h"
#include "zel32.h"

namespace zel::bench {
namespace {

// The reply of the benchmark's size: a status and one record, and its wire form.
std::vector<uint8_t> Reply(benchmark::State& state, ParameterBlock& block) {
    const std::vector<uint8_t> record(static_cast<size_t>(state.range(0)), 0x5A);
    const int32_t ok = StatusOk;
    block.Add(ParamStatus, &ok, 4);
    block.Add(ParamPad, record.data(), static_cast<int32_t>(record.size()));
    std::vector<uint8_t> wire(static_cast<size_t>(block.SerializedSize()));
    block.Serialize(wire.data(), static_cast<int32_t>(wire.size()));
    return wire;
}

void BM_Serialize(benchmark::State& state) {
    ParameterBlock block;
    const std::vector<uint8_t> wire = Reply(state, block);
    const int32_t size = static_cast<int32_t>(wire.size());
    std::vector<uint8_t> out(wire.size());
    MeasureRatio(state, [&] { benchmark::DoNotOptimize(block.Serialize(out.data(), size)); },
                 [&] { std::memcpy(out.data(), wire.data(), wire.size()); });
    state.SetBytesProcessed(state.items_processed() * size);
}
BENCHMARK(BM_Serialize)->Arg(116)->Arg(484)->Arg(1212)->UseManualTime();

void BM_Parse(benchmark::State& state) {
    ParameterBlock source;
    const std::vector<uint8_t> wire = Reply(state, source);
    const int32_t size = static_cast<int32_t>(wire.size());
    std::vector<uint8_t> out(wire.size());
    ParameterBlock block;
    bool parsed = true;
    MeasureRatio(state, [&] { parsed &= block.Deserialize(wire.data(), size); },
                 [&] { std::memcpy(out.data(), wire.data(), wire.size()); });
    if (!parsed) state.SkipWithError("parse failed");
    state.SetBytesProcessed(state.items_processed() * size);
}
BENCHMARK(BM_Parse)->Arg(116)->Arg(484)->Arg(1212)->UseManualTime();

}  // namespace
}  // namespace zel::bench
