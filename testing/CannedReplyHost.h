// An in-process host whose answer to every request is one fixed reply, written into the view
// from bytes prepared beforehand: the host side of a round trip that allocates nothing and
// does as little as a host can. Sessions are accepted and ended by a stand-in host behind it.
// Native build only (a window of the in-process platform).
#pragma once

#ifndef _WIN32

#include <cstdint>
#include <vector>

#include "Zel32/os/Platform.h"
#include "gen/ParameterBlock.h"
#include "testing/StandInHost.h"

namespace zel::testing {

class CannedReplyHost {
public:
    // Called on entry to and exit from the host's window procedure.
    using Hook = void (*)(bool entering);

    explicit CannedReplyHost(const char* className = "ORVEL PCB");
    ~CannedReplyHost();
    CannedReplyHost(const CannedReplyHost&) = delete;
    CannedReplyHost& operator=(const CannedReplyHost&) = delete;

    // The reply to every later request: R and the serialized block. Until a reply is set
    // (and again after ClearReply) the stand-in host answers, which is how sessions open.
    void SetReply(const ParameterBlock& block);
    void ClearReply() { reply_.clear(); }
    // The view bytes from offset 0, as given (R included), cut to the view's size.
    void SetRawReply(std::vector<uint8_t> bytes);
    const std::vector<uint8_t>& reply() const { return reply_; }
    void SetHook(Hook hook) { hook_ = hook; }

    // The window procedure: with a reply set, command 4 writes it and answers -1 (0 for a
    // session the host does not hold); every other message goes to the stand-in host.
    os::MessageResult Procedure(uint32_t message, os::WParam wParam, os::LParam lParam);

    os::Window window() const { return window_; }
    uint32_t message() const { return message_; }
    StandInHost& host() { return host_; }
    size_t requestCount() const { return requests_; }

private:
    StandInHost host_;
    std::vector<uint8_t> reply_;
    Hook hook_ = nullptr;
    uint32_t message_;
    size_t requests_ = 0;
    os::Window window_;
};

}  // namespace zel::testing

#endif
