// A native session against the in-process stand-in host, and the expected-request tables
// that the protocol tests check every call against.
#pragma once

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "testing/StandInHost.h"
#include "zel32.h"

namespace zel::testing {

// One parameter of an expected request: identifier and length.
struct Param {
    int32_t id;
    int32_t length;
    bool operator==(const Param& o) const { return id == o.id && length == o.length; }
};

inline std::vector<Param> ParamsOf(const RecordedRequest& request) {
    std::vector<Param> out;
    for (const auto& p : request.parameters) out.push_back({p.id, static_cast<int32_t>(p.value.size())});
    return out;
}

inline void PrintTo(const Param& p, std::ostream* os) { *os << "{" << p.id << ", " << p.length << "}"; }

// A key of an expected request: identifier and the bytes it travels as.
struct Key {
    int32_t id;
    std::vector<uint8_t> value;
};

inline Key Int(int32_t id, int32_t v) {
    std::vector<uint8_t> b(4);
    std::memcpy(b.data(), &v, 4);
    return {id, b};
}
inline Key Text(int32_t id, const char* s) { return {id, std::vector<uint8_t>(s, s + std::strlen(s) + 1)}; }

// A packed item as it travels under ParamItem: the code, then the member's bytes.
inline std::vector<uint8_t> PackedItem(int32_t code, const std::vector<uint8_t>& member) {
    std::vector<uint8_t> out(4 + member.size());
    std::memcpy(out.data(), &code, 4);
    std::copy(member.begin(), member.end(), out.begin() + 4);
    return out;
}

// The parameters of a keyed record request: the keys in order, then the record.
inline std::vector<Param> KeysThenRecord(const std::vector<Key>& keys, int32_t param, int32_t size) {
    std::vector<Param> out;
    for (const Key& k : keys) out.push_back({k.id, static_cast<int32_t>(k.value.size())});
    out.push_back({param, size});
    return out;
}

// A caller's record pointer of whatever type the export takes.
struct Rec {
    void* p;
    template <typename T>
    operator T*() const { return static_cast<T*>(p); }
};

// A caller's record with guard bytes on both sides, to show that nothing is written
// beyond the record.
class GuardedRecord {
public:
    static constexpr size_t kGuard = 32;
    static constexpr uint8_t kGuardByte = 0xE7;

    explicit GuardedRecord(size_t size, uint8_t fill = 0x11) : size_(size), bytes_(size + 2 * kGuard, kGuardByte) {
        for (size_t i = 0; i < size; ++i) data()[i] = static_cast<uint8_t>(fill + i);
    }
    uint8_t* data() { return bytes_.data() + kGuard; }
    size_t size() const { return size_; }
    std::vector<uint8_t> contents() const {
        return {bytes_.begin() + kGuard, bytes_.begin() + static_cast<long>(kGuard + size_)};
    }
    bool guardsIntact() const {
        for (size_t i = 0; i < kGuard; ++i) {
            if (bytes_[i] != kGuardByte || bytes_[kGuard + size_ + i] != kGuardByte) return false;
        }
        return true;
    }

private:
    size_t size_;
    std::vector<uint8_t> bytes_;
};

inline std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
    std::vector<uint8_t> out(size);
    for (size_t i = 0; i < size; ++i) out[i] = static_cast<uint8_t>(seed + 3 * i);
    return out;
}

// A reply of status 0 carrying one value.
inline Reply ReplyWith(int32_t id, const std::vector<uint8_t>& value, int32_t status = StatusOk) {
    ParameterBlock block;
    block.Add(ParamStatus, &status, 4);
    block.Add(id, value.data(), static_cast<int32_t>(value.size()));
    return Reply::Block(block);
}

// The view bytes of a reply: R, then the block's bytes as given.
inline Reply RawReply(int32_t r, const std::vector<uint8_t>& block = {}) {
    std::vector<uint8_t> bytes(4);
    std::memcpy(bytes.data(), &r, 4);
    bytes.insert(bytes.end(), block.begin(), block.end());
    return Reply::Raw(bytes);
}

// The kind and window class of the fixture's host. Under Wine every test process sees every
// window, so there each process's host is a schematic editor behind its fall-back class with a
// suffix of its own: no other process finds it, and the PCB editor's primary class, which the
// Ferlow tests put up under the primary_host_window lock, is never looked for.
#ifdef _WIN32
inline std::string FixtureSuffix() { return "fixture" + std::to_string(GetCurrentProcessId()); }
inline std::string FixtureKind() { return "sch:" + FixtureSuffix(); }
inline std::string FixtureClass() { return "ORVEL Kesta Schematic:" + FixtureSuffix(); }
#else
inline std::string FixtureKind() { return ""; }
inline std::string FixtureClass() { return "ORVEL PCB"; }
#endif

// A session of the given interface version with an in-process PCB editor.
class SessionFixture : public ::testing::Test {
protected:
    void Open(int32_t version) {
        if (context_.sessionId != 0) TCloseDesign(&context_, nullptr);
        context_ = SessionContext{};
        ASSERT_EQ(TOpenDesign(0, version, FixtureKind().c_str(), &context_), StatusOk);
        host_.ClearRecords();
    }
    void TearDown() override {
        if (context_.sessionId != 0) TCloseDesign(&context_, nullptr);
    }
    // The statuses a call gets from the library alone: 32105 without a session (null context,
    // identifier 0), 32258 for a null record; the caller's record stays as it was.
    void ExpectLibraryStatuses(size_t recordSize, const std::function<int32_t(SessionContext*, Rec)>& call) {
        GuardedRecord record(recordSize);
        const std::vector<uint8_t> before = record.contents();
        SessionContext closed = context_;
        closed.sessionId = 0;
        EXPECT_EQ(call(nullptr, Rec{record.data()}), StatusNoConnection);
        EXPECT_EQ(call(&closed, Rec{record.data()}), StatusNoConnection);
        EXPECT_EQ(call(&context_, Rec{nullptr}), StatusInternalParameterError);
        EXPECT_EQ(record.contents(), before);
        EXPECT_TRUE(record.guardsIntact());
    }
    const RecordedRequest& LastRequest() const { return host_.requests().back(); }
    size_t RequestCount() const { return host_.requests().size(); }

    StandInHost host_;
    InProcessHostWindow window_{host_, FixtureClass().c_str()};
    SessionContext context_{};
};

}  // namespace zel::testing
