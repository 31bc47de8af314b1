// Ferlow's program against the stand-in host in design mode, through the library as the
// program binds it (the shared object, loaded by its file name), with chosen requests refused.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Zel32/os/InProcessPlatform.h"
#include "ferlow/Ferlow.h"
#include "ferlow_test_view.h"
#include "testing/DesignModel.h"
#include "testing/DesignResponder.h"
#include "testing/StandInHost.h"

namespace ferlow::testing {

// The design mode, with chosen requests refused.
class RefusingResponder : public zel::testing::Responder {
public:
    explicit RefusingResponder(zel::testing::DesignModel& design) : design_(design) {}
    // The nth request (from 1) of that name is answered with the status.
    void Refuse(const std::string& name, int nth, int32_t status) {
        refusals_[{name, nth}] = status;
    }

    zel::testing::Reply Respond(const zel::testing::RecordedRequest& request) override {
        if (onRequest) onRequest(request);
        const auto refusal = refusals_.find({request.name, ++seen_[request.name]});
        if (refusal != refusals_.end()) return zel::testing::Reply::Status(refusal->second);
        return design_.Respond(request);
    }

    std::function<void(const zel::testing::RecordedRequest&)> onRequest;

private:
    zel::testing::DesignResponder design_;
    std::map<std::pair<std::string, int>, int32_t> refusals_;
    std::map<std::string, int> seen_;
};

// One program (of type ProgramType) with its view, its binding and the host of a design. A
// library that lacks an export the program calls fails the test.
template <typename ProgramType>
class FerlowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        zel::os::inproc::DiscardPendingMessages();
        for (const char* name : kExportNames)
            if (!zel.Available(name)) missing += std::string(" ") + name;
        ASSERT_TRUE(missing.empty()) << "the library lacks" << missing;
        host.SetResponder(&responder);
        view.events = &program;
    }
    void TearDown() override {
        if (missing.empty() && !program.Unloaded()) view.Close();
        zel::os::inproc::DiscardPendingMessages();
        EXPECT_EQ(zel::os::inproc::HandleCount(zel::os::inproc::kLibraryProcessId), 0u)
            << "session left open";
    }

    // Replaces the design with the text's.
    void Load(const std::string& text) {
        std::istringstream in(text);
        std::string error;
        ASSERT_TRUE(design.Read(in, &error)) << error;
    }
    size_t Requests(const std::string& name) const {
        return std::count_if(
            host.requests().begin(), host.requests().end(),
            [&](const zel::testing::RecordedRequest& request) { return request.name == name; });
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& message : view.messages) texts.push_back(message.text);
        return texts;
    }
    // The session's close request reached the host, and the host saw the session end.
    bool Closed() const {
        return Requests("ZEL_TCloseDesign") == 1 && host.commands(2).size() == 1 &&
               host.sessions().empty();
    }

    // Every export the program calls.
    static constexpr const char* kExportNames[] = {
#define FERLOW_FIXTURE_EXPORT_NAME(name, params, args) #name,
        FERLOW_EXPORTS(FERLOW_FIXTURE_EXPORT_NAME)
#undef FERLOW_FIXTURE_EXPORT_NAME
    };

    zel::testing::DesignModel design;
    RefusingResponder responder{design};
    zel::testing::StandInHost host;
    zel::testing::InProcessHostWindow window{host, "ORVEL PCB"};
    MemorySettings settings;
    TestView view;
    ZelBinding zel{SystemLoader(), ZEL32_LIBRARY};
    ProgramType program{view, settings, zel};
    std::string missing;
};

}  // namespace ferlow::testing
