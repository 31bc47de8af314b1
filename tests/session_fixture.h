// Native fixture: a stand-in host behind in-process windows, and checks that every test leaves
// no session, section handle or view of the library behind.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Zel32/ZelDll.h"
#include "Zel32/os/InProcessPlatform.h"
#include "testing/StandInHost.h"
#include "zel32/exports.h"
#include "zel32/params.h"
#include "zel32/status.h"

namespace zel {

namespace inproc = os::inproc;
using testing::InProcessHostWindow;
using testing::RecordedRequest;
using testing::Reply;
using testing::StandInHost;

class SessionTest : public ::testing::Test {
public:
    void SetUp() override {
        inproc::SetFaults({});
        inproc::DiscardPendingMessages();
        inproc::TakeClassLookups();
    }

    void TearDown() override {
        for (auto& context : contexts_)
            if (IsLiveSession(context->sessionId)) CloseSession(context.get());
        windows_.clear();
        inproc::DiscardPendingMessages();
        EXPECT_EQ(inproc::HandleCount(inproc::kLibraryProcessId), 0u) << "section handle left";
        EXPECT_EQ(inproc::ViewCount(inproc::kLibraryProcessId), 0u) << "view left mapped";
    }

    os::Window AddWindow(const std::string& className,
                         uint32_t processId = InProcessHostWindow::kHostProcessId) {
        windows_.push_back(
            std::make_unique<InProcessHostWindow>(host_, className.c_str(), processId));
        return windows_.back()->window();
    }

    // An empty context that the fixture ends if the test leaves it open.
    SessionContext& NewContext() {
        contexts_.push_back(std::make_unique<SessionContext>());
        return *contexts_.back();
    }

    int32_t Open(SessionContext& context, const char* kind = "pcb", int32_t version = 16000) {
        return TOpenDesign(0, version, kind, &context);
    }

    // A context opened with a host window of the PCB editor.
    SessionContext& OpenSession() {
        if (windows_.empty()) AddWindow("ORVEL PCB");
        SessionContext& context = NewContext();
        EXPECT_EQ(Open(context), StatusOk);
        host_.ClearRecords();
        return context;
    }

    std::vector<int32_t> CloseCommandIds() const {
        std::vector<int32_t> ids;
        for (const auto& command : host_.commands(kCommandClose))
            ids.push_back(static_cast<int32_t>(command.parameter));
        return ids;
    }

    StandInHost host_;
    std::vector<std::unique_ptr<InProcessHostWindow>> windows_;
    std::vector<std::unique_ptr<SessionContext>> contexts_;
};

// Every word of an ended session's context is 0 but `reserved`.
inline void ExpectEnded(const SessionContext& context, int32_t reserved) {
    SessionContext ended{};
    ended.reserved = reserved;
    EXPECT_EQ(std::memcmp(&context, &ended, sizeof context), 0);
}

inline std::vector<uint8_t> Bytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    return {bytes, bytes + size};
}

inline std::vector<uint8_t> Int32(int32_t value) { return Bytes(&value, 4); }

inline std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace zel
