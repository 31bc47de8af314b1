// Parses arbitrary bytes as a parameter block. A stream that parses must serialize to a stream
// that parses to the same parameters; nothing may read or write out of bounds.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gen/ParameterBlock.h"
#include "base/ReportAssertion.h"

namespace {

void Quiet(const char*, const char*, int) {}

bool SameParameters(const zel::ParameterBlock& a, const zel::ParameterBlock& b) {
    if (a.Count() != b.Count()) return false;
    for (int32_t i = 0; i < a.Count(); ++i) {
        if (a.GetIdAt(i) != b.GetIdAt(i) || a.GetLengthAt(i) != b.GetLengthAt(i)) return false;
        std::vector<uint8_t> va(static_cast<size_t>(a.GetLengthAt(i))), vb(va.size());
        int32_t id = 0;
        a.GetAt(i, &id, va.data(), static_cast<int32_t>(va.size()));
        b.GetAt(i, &id, vb.data(), static_cast<int32_t>(vb.size()));
        if (va != vb) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (zel::SetAssertionReport(&Quiet), true);
    (void)quiet;
    if (size > 1 << 20) return 0;
    // Copy into an exact-size heap buffer so ASan sees any read past the stream.
    std::vector<uint8_t> stream(data, data + size);
    zel::ParameterBlock block;
    const uint8_t dummy = 0;
    if (!block.Deserialize(stream.empty() ? &dummy : stream.data(), static_cast<int32_t>(size))) {
        if (block.Count() != 0) std::abort();
        return 0;
    }
    std::vector<uint8_t> wire(static_cast<size_t>(block.SerializedSize()));
    if (!block.Serialize(wire.data(), static_cast<int32_t>(wire.size()))) std::abort();
    zel::ParameterBlock again;
    if (!again.Deserialize(wire.data(), static_cast<int32_t>(wire.size()))) std::abort();
    if (!SameParameters(block, again)) std::abort();
    int32_t status = 32258;
    block.Get(53, &status, 4);
    return 0;
}
