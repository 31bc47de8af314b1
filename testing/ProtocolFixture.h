// The session fixture of the protocol tests, and the one comparison of a recorded request with
// an expected one, against which the tests check every call.
#pragma once

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#include <winternl.h>
#endif

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Zel32/ZelDll.h"
#include "testing/GuardedRecord.h"
#include "testing/StandInHost.h"
#include "zel32.h"
#ifndef _WIN32
#include "Zel32/os/InProcessPlatform.h"
#endif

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

// A caller's record pointer of whatever type the export takes.
struct Rec {
    void* p;
    template <typename T>
    operator T*() const { return static_cast<T*>(p); }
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


// One parameter of an expected request: identifier and length, and the bytes where the test
// knows them.
struct ExpectedParam {
    int32_t id;
    int32_t length;
    std::optional<std::vector<uint8_t>> value;  // not compared when absent

    ExpectedParam(int32_t id, int32_t length) : id(id), length(length) {}
    ExpectedParam(int32_t id, std::vector<uint8_t> bytes)
        : id(id), length(static_cast<int32_t>(bytes.size())), value(std::move(bytes)) {}
    ExpectedParam(const Key& key) : ExpectedParam(key.id, key.value) {}  // NOLINT: a key is sent as it stands
    ExpectedParam(const Param& param) : id(param.id), length(param.length) {}  // NOLINT
};

// A request the host must receive: its name, then its parameters in order.
struct ExpectedRequest {
    std::string name;
    std::vector<ExpectedParam> params;
};

// The keys as they travel, then a record of the identifier whose bytes are `record`.
inline std::vector<ExpectedParam> KeysThen(const std::vector<Key>& keys, int32_t param,
                                           std::vector<uint8_t> record) {
    std::vector<ExpectedParam> out;
    out.reserve(keys.size() + 1);
    for (const Key& key : keys) out.emplace_back(key);
    out.emplace_back(param, std::move(record));
    return out;
}

// The caller's record after the call: guard bytes intact and, where given, its contents.
struct ExpectedRecord {
    ExpectedRecord(const GuardedRecord* record = nullptr,  // NOLINT: braced in the tests' calls
                   std::optional<std::vector<uint8_t>> contents = std::nullopt)
        : record(record), contents(std::move(contents)) {}
    const GuardedRecord* record;
    std::optional<std::vector<uint8_t>> contents;
};

// The one comparison of a recorded request with an expected one, after the manner of a
// message-sequence check over static tables: the name; the identifiers and lengths in order,
// as one list so that a mismatch prints both; each value the table gives; then the caller's
// record, its contents and guards. False when the parameter list differs (the caller may stop).
inline bool ExpectRequest(const RecordedRequest& actual, const ExpectedRequest& expected,
                          const ExpectedRecord& after = {}) {
    EXPECT_EQ(actual.name, expected.name);
    std::vector<Param> shape;
    for (const ExpectedParam& p : expected.params) shape.push_back({p.id, p.length});
    const bool sameShape = ParamsOf(actual) == shape;
    EXPECT_EQ(ParamsOf(actual), shape) << "parameters of " << expected.name;
    for (size_t i = 0; i < expected.params.size() && i < actual.parameters.size(); ++i) {
        if (expected.params[i].value) {
            EXPECT_EQ(actual.parameters[i].value, *expected.params[i].value) << "parameter " << i;
        }
    }
    if (after.record != nullptr) {
        if (after.contents) {
            EXPECT_EQ(after.record->contents(), *after.contents) << "the caller's record";
        }
        EXPECT_TRUE(after.record->guardsIntact()) << "written beyond the caller's record";
    }
    return sameShape;
}

// Every request the host received, against the table in order, and no more or fewer.
inline void ExpectRequests(const std::vector<RecordedRequest>& actual,
                           const std::vector<ExpectedRequest>& expected) {
    EXPECT_EQ(actual.size(), expected.size()) << "requests received";
    for (size_t i = 0; i < actual.size() && i < expected.size(); ++i) {
        SCOPED_TRACE("request " + std::to_string(i));
        ExpectRequest(actual[i], expected[i]);
    }
}

#ifdef _WIN32
// Section handles and mapped views of this process: under Wine the library's sections and
// views are counted among the process's own. Only sections are counted, since Wine opens
// handles of other kinds for itself on first use.
struct ProcessResources {
    size_t sections = 0;
    size_t views = 0;
};

inline bool IsSectionHandle(HANDLE handle) {
    using QueryObject = NTSTATUS(NTAPI*)(HANDLE, OBJECT_INFORMATION_CLASS, PVOID, ULONG, PULONG);
    static const auto query = reinterpret_cast<QueryObject>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryObject")));
    alignas(8) unsigned char buffer[512];
    if (query == nullptr || query(handle, ObjectTypeInformation, buffer, sizeof buffer, nullptr) < 0)
        return false;
    const auto* type = reinterpret_cast<const PUBLIC_OBJECT_TYPE_INFORMATION*>(buffer);
    return std::wstring(type->TypeName.Buffer, type->TypeName.Length / sizeof(wchar_t)) == L"Section";
}

inline ProcessResources CountProcessResources() {
    ProcessResources counted;
    // Handles are the lowest free multiples of 4: a test process's few dozen stand among the
    // first thousand values.
    for (uintptr_t value = 4; value < 4 * 1024; value += 4) {
        DWORD flags;
        const HANDLE handle = reinterpret_cast<HANDLE>(value);
        if (GetHandleInformation(handle, &flags) && IsSectionHandle(handle)) ++counted.sections;
    }
    MEMORY_BASIC_INFORMATION region;
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.Type == MEM_MAPPED && region.BaseAddress == region.AllocationBase) ++counted.views;
    }
    return counted;
}
#endif

// Whether every slot of the library's session table is free: it then takes a session in each.
inline bool SessionTableIsEmpty() {
    SessionContext probes[kSessionSlots]{};
    bool empty = true;
    for (int32_t i = 0; i < kSessionSlots; ++i) {
        probes[i].sessionId = -7001 - i;  // no host hands out these
        empty = AddLiveSession(probes[i].sessionId, probes[i].hostWindow) && empty;
    }
    for (SessionContext& probe : probes)
        if (IsLiveSession(&probe)) CloseSession(&probe);
    return empty;
}

// The session fixture of every protocol test: the stand-in host behind windows in this process
// (natively the in-process platform's, under Wine real ones), contexts the fixture ends if a
// test leaves them open, and after each test the check that no session slot, section handle
// or view of the library is left.
class SessionFixture : public ::testing::Test {
public:
    SessionFixture() {
#ifdef _WIN32
        // The first window and session of a process leave views of Wine's own for good; let
        // that happen before the first count.
        static const bool warmedUp = [] {
            StandInHost host;
            InProcessHostWindow window(host, FixtureClass().c_str());
            SessionContext context{};
            if (TOpenDesign(0, InterfaceV16, FixtureKind().c_str(), &context) == StatusOk)
                TCloseDesign(&context, nullptr);
            return true;
        }();
        (void)warmedUp;
        resourcesBefore_ = CountProcessResources();
#else
        os::inproc::SetFaults({});
        os::inproc::DiscardPendingMessages();
        os::inproc::TakeClassLookups();
#endif
    }

    void TearDown() override {
        host_.SetResponder(nullptr);
        if (context_.sessionId != 0) TCloseDesign(&context_, nullptr);
        for (auto& context : contexts_)
            if (IsLiveSession(context.get())) CloseSession(context.get());
        windows_.clear();
#ifdef _WIN32
        const ProcessResources after = CountProcessResources();
        EXPECT_EQ(after.sections, resourcesBefore_.sections) << "section handle left";
        EXPECT_EQ(after.views, resourcesBefore_.views) << "view left mapped";
#else
        os::inproc::DiscardPendingMessages();
        EXPECT_EQ(os::inproc::HandleCount(os::inproc::kLibraryProcessId), 0u) << "section handle left";
        EXPECT_EQ(os::inproc::ViewCount(os::inproc::kLibraryProcessId), 0u) << "view left mapped";
#endif
        EXPECT_TRUE(SessionTableIsEmpty()) << "session slot left";
    }

    os::Window AddWindow(const std::string& className,
                         uint32_t processId = InProcessHostWindow::kHostProcessId) {
        windows_.push_back(std::make_unique<InProcessHostWindow>(host_, className.c_str(), processId));
        return windows_.back()->window();
    }

    // An empty context that the fixture ends if the test leaves it open.
    SessionContext& NewContext() {
        contexts_.push_back(std::make_unique<SessionContext>());
        return *contexts_.back();
    }

    int32_t Open(SessionContext& context, const char* kind = "pcb", int32_t version = InterfaceV16) {
        return TOpenDesign(0, version, kind, &context);
    }

    // A new context opened with the fixture's host window.
    SessionContext& OpenSession() {
        if (windows_.empty()) AddWindow(FixtureClass());
        SessionContext& context = NewContext();
        EXPECT_EQ(Open(context), StatusOk);
        host_.ClearRecords();
        return context;
    }

    // (Re)opens the fixture's own context `context_` in the interface version.
    void Open(int32_t version) {
        if (windows_.empty()) AddWindow(FixtureClass());
        if (context_.sessionId != 0) TCloseDesign(&context_, nullptr);
        context_ = SessionContext{};
        ASSERT_EQ(TOpenDesign(0, version, FixtureKind().c_str(), &context_), StatusOk);
        host_.ClearRecords();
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
    // The session identifiers that reached the host with command 2, in order.
    std::vector<int32_t> CloseCommandIds() const {
        std::vector<int32_t> ids;
        for (const auto& command : host_.commands(kCommandClose))
            ids.push_back(static_cast<int32_t>(command.parameter));
        return ids;
    }

    StandInHost host_;
    std::vector<std::unique_ptr<InProcessHostWindow>> windows_;
    std::vector<std::unique_ptr<SessionContext>> contexts_;
    SessionContext context_{};

private:
#ifdef _WIN32
    ProcessResources resourcesBefore_;
#endif
};

}  // namespace zel::testing
