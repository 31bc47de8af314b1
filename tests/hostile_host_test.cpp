// The library against a hostile host: every export of the table, in sessions of every
// interface version, answered with malformed, truncated, oversized, duplicated and
// wrong-length replies. The library must never crash, never write outside the caller's
// buffers, leave them untouched on every failure, return only its own statuses or the one the
// host sent, and leave no session, handle or view behind.
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <map>

#include "base/ReportAssertion.h"
#include "testing/AssertionCapture.h"
#include "testing/HostileExports.h"
#include "testing/HostileResponder.h"
#include "testing/ProtocolFixture.h"

namespace zel::testing {
namespace {

using Kind = HostileResponder::Kind;

class HostileHostTest : public SessionFixture {
protected:
    void SetUp() override {
        AddWindow("ORVEL PCB");
        AddWindow("ORVEL Library Manager");
    }

    // A session of the version with the host's well-behaved replies.
    void EnsureSession(int32_t version) {
        if (context_.sessionId != 0) return;
        host_.SetResponder(nullptr);
        Open(version);
    }
};

TEST_F(HostileHostTest, EveryExportSurvivesEveryKindOfBadReply) {
    AssertionCapture quiet;  // the library's checks may fire; they must not stop it
    const auto& drivers = AllExports();
    ASSERT_GT(drivers.size(), 100u);
    constexpr int kRounds = 6;
    std::map<Kind, size_t> calls;
    size_t total = 0;
    for (int32_t version : {14000, 15000, 16000, 17000}) {
        HostileResponder hostile(static_cast<uint32_t>(version));
        for (int round = 0; round < kRounds; ++round) {
            for (size_t row = 0; row < drivers.size(); ++row) {
                const ExportDriver& driver = drivers[row];
                EnsureSession(version);
                if (HasFatalFailure()) return;
                const uint32_t seed = static_cast<uint32_t>(version * 1000 + round * 400 + row);
                SCOPED_TRACE(std::string(driver.name) + " version " + std::to_string(version) +
                             " seed " + std::to_string(seed));
                host_.ClearRecords();
                host_.SetResponder(&hostile);
                CallArguments args(&context_, driver.RecordSize(version), seed);
                const SessionContext before = context_;
                const int32_t status = driver.call(args);
                host_.SetResponder(nullptr);

                const bool answered = !host_.requests().empty();
                const Kind kind = hostile.lastKind();
                if (answered) ++calls[kind];
                ++total;
                SCOPED_TRACE(answered ? HostileResponder::Name(kind) : "no request sent");
                const auto sent = answered ? StatusInView(hostile.lastView()) : std::nullopt;

                const char* violation =
                    Violation(driver, args, status, sent, before, context_);
                EXPECT_EQ(violation, nullptr) << violation << ": status " << status;

                // A session an open made is ended again.
                if (SessionContext* opened = args.openedContext()) {
                    if (status == StatusOk) TCloseDesign(opened, nullptr);
                }
            }
        }
        host_.SetResponder(nullptr);
        if (context_.sessionId != 0) TCloseDesign(&context_, nullptr);
        EXPECT_TRUE(host_.sessions().empty()) << "the host still holds a session";
    }
    std::cout << "hostile host: " << total << " calls over " << drivers.size() << " exports;";
    for (const auto& [kind, n] : calls) std::cout << ' ' << HostileResponder::Name(kind) << ' ' << n << ';';
    std::cout << '\n';
}

}  // namespace
}  // namespace zel::testing
