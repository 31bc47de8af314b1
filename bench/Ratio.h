// Every figure is a ratio: the operation measured against a floor that does only the part no
// implementation can avoid, both timed in the same benchmark, in alternating batches, so that
// the machine's load of the moment falls on both alike.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace zel::bench {

// Sets the counters subject_ns and floor_ns (per operation) and ratio (subject / floor). The
// benchmark's own time is the subject's (run it with UseManualTime).
template <typename Subject, typename Floor>
void MeasureRatio(benchmark::State& state, Subject&& subject, Floor&& floor, int batch = 64) {
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> subjectTime{0}, floorTime{0};
    bool subjectFirst = true;
    for (auto _ : state) {
        std::chrono::duration<double> s{}, f{};
        for (int pass = 0; pass < 2; ++pass) {
            const bool runSubject = (pass == 0) == subjectFirst;
            const auto start = Clock::now();
            if (runSubject) {
                for (int i = 0; i < batch; ++i) subject();
            } else {
                for (int i = 0; i < batch; ++i) floor();
            }
            benchmark::ClobberMemory();
            (runSubject ? s : f) = Clock::now() - start;
        }
        subjectFirst = !subjectFirst;
        subjectTime += s;
        floorTime += f;
        state.SetIterationTime(s.count());
    }
    const double ops = static_cast<double>(state.iterations()) * batch;
    state.SetItemsProcessed(static_cast<int64_t>(ops));
    state.counters["subject_ns"] = subjectTime.count() * 1e9 / ops;
    state.counters["floor_ns"] = floorTime.count() * 1e9 / ops;
    state.counters["ratio"] = subjectTime.count() / floorTime.count();
}

}  // namespace zel::bench
