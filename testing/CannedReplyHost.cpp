#include "testing/CannedReplyHost.h"

#ifndef _WIN32

#include <cstring>

#include "Zel32/os/InProcessPlatform.h"

namespace zel::testing {

CannedReplyHost::CannedReplyHost(const char* className)
    : message_(os::RegisterMessage("MmfAppMessage")),
      window_(os::inproc::CreateWindow(
          className, InProcessHostWindow::kHostProcessId,
          [this](os::Window, uint32_t message, os::WParam wParam, os::LParam lParam) {
              return Procedure(message, wParam, lParam);
          })) {}

CannedReplyHost::~CannedReplyHost() { os::inproc::DestroyWindow(window_); }

void CannedReplyHost::SetReply(const ParameterBlock& block) {
    const int32_t size = block.SerializedSize();
    // A 4-byte size in native byte order comes first, then the block; a 20-byte block gives a
    // 24-byte reply.
    reply_.assign(4 + static_cast<size_t>(size), 0);
    std::memcpy(reply_.data(), &size, 4);
    block.Serialize(reply_.data() + 4, size);
}

void CannedReplyHost::SetRawReply(std::vector<uint8_t> bytes) {
    if (bytes.size() > static_cast<size_t>(StandInHost::kViewSize))
        bytes.resize(StandInHost::kViewSize);
    reply_ = std::move(bytes);
}

os::MessageResult CannedReplyHost::Procedure(uint32_t message, os::WParam wParam,
                                             os::LParam lParam) {
    if (hook_) hook_(true);
    os::MessageResult answer = 0;
    if (message == message_ && wParam == 4 && !reply_.empty()) {
        if (uint8_t* view = host_.ViewOf(static_cast<int32_t>(lParam))) {
            std::memcpy(view, reply_.data(), reply_.size());
            ++requests_;
            answer = -1;
        }
    } else {
        answer = host_.HandleMessage(message, wParam, lParam);
    }
    if (hook_) hook_(false);
    return answer;
}

}  // namespace zel::testing

#endif
