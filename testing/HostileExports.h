// Every row of the export table as a call with guarded arguments, for the hostile host and the
// export-level fuzz target. The rows of Zel32/exports/exports.inc expand into drivers that take
// their argument types from the export's own prototype: every pointer argument is a guarded
// buffer of its record's size in the layout of the session's version, every int32 a key value
// and every string a short text. A new row of a known kind is covered without a change here;
// a new kind of row needs its line in HostileExports.cpp, or that file does not compile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "testing/GuardedRecord.h"
#include "zel32.h"

namespace zel::testing {

// The caller's arguments of one call.
class CallArguments {
public:
    // `live` is the context of the session that the export uses; an export that takes the
    // context anywhere but first (the opens) gets a fresh one instead. `recordSize` is the
    // size of an untyped record (void*) in the session's layout; 0 for an item, whose size
    // follows from the live session's version. An untyped record starts with an item type.
    CallArguments(SessionContext* live, size_t recordSize, uint32_t seed);

    template <typename T>
    T Arg(size_t index);
    void Prepare(size_t count) { buffers_.resize(count); }
    // Records the arguments as they stand before the call.
    void Snapshot();

    // Nothing was written outside a buffer.
    bool GuardsIntact() const;
    // Every buffer holds what it held before the call (`butTypeWord`: but for the first four
    // bytes of an untyped record, an item's type word).
    bool Unchanged(bool butTypeWord = false) const;
    // The fresh context given to an open, or null.
    SessionContext* openedContext() const { return opened_; }

private:
    struct Buffer {
        GuardedRecord value;
        std::vector<uint8_t> before;
        bool untyped = false;
    };
    uint8_t* NewBuffer(size_t index, size_t size);

    SessionContext* live_;
    size_t recordSize_;
    std::mt19937 random_;
    std::vector<std::unique_ptr<Buffer>> buffers_;
    SessionContext* opened_ = nullptr;
};

struct ExportDriver {
    const char* name;
    int32_t (*call)(CallArguments&);
    // Size of the untyped record for 14000, 15000 and any other version; 0 for none or an item.
    size_t recordSize[3];
    size_t RecordSize(int32_t version) const {
        return recordSize[version == InterfaceV14 ? 0 : version == InterfaceV15 ? 1 : 2];
    }
};

// One driver per row of the export table, in the table's order.
const std::vector<ExportDriver>& AllExports();

// What a call did wrong, or null when it kept every promise: nothing written outside the
// caller's buffers, nothing changed on failure, only the library's own statuses or the one
// the host sent (`sent`, none when no reply reached the library), success only on the host's
// success, and the context changed only by the end of its session. `after` is the context
// as the call left it. A session that an open made is still live afterwards.
const char* Violation(const ExportDriver& driver, const CallArguments& args, int32_t status,
                      std::optional<int32_t> sent, const SessionContext& before,
                      const SessionContext& after);
// Every word but `reserved` zero: the state the end of a session leaves.
bool Ended(const SessionContext& context);

}  // namespace zel::testing
