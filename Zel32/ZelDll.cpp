// The session table, the registered host message, the local end of a session and the
// request transport.
#include "Zel32/ZelDll.h"

#include <atomic>
#include <cstring>

#include "Zel32/CallTemplate.h"
#include "Zel32/os/Platform.h"
#include "base/ReportAssertion.h"
#include "zel32/params.h"
#include "zel32/status.h"

namespace zel {
namespace {

uint32_t g_hostMessage = 0;

// A live session: the host's identifier and the window it came from. Every host numbers its
// own sessions, so only the two together name one; a free slot has identifier 0.
struct SessionSlot {
    int32_t sessionId;
    os::Window hostWindow;
};
SessionSlot g_slots[kSessionSlots] = {};
// One request in flight per session slot.
std::atomic<bool> g_inFlight[kSessionSlots] = {};

// While the library is being loaded: the assertion report writes to the platform's debugger
// output from then on, and the host message is registered.
struct HostMessageRegistration {
    HostMessageRegistration() {
        SetDebugOutput(&os::WriteDebugOutput);
        RegisterHostMessage();
    }
} g_registration;

bool Holds(const SessionSlot& slot, int32_t sessionId, os::Window hostWindow) {
    return sessionId != 0 && slot.sessionId == sessionId && slot.hostWindow == hostWindow;
}

int SlotOf(int32_t sessionId, os::Window hostWindow) {
    for (int i = 0; i < kSessionSlots; ++i)
        if (Holds(g_slots[i], sessionId, hostWindow)) return i;
    return -1;
}

// The slot of a context that holds a live session with its view and host window, or -1.
int LiveSlot(const SessionContext* context) {
    if (context == nullptr || context->view == nullptr || context->hostWindow == nullptr)
        return -1;
    return SlotOf(context->sessionId, context->hostWindow);
}

// Claims the slot's single request for the life of the object.
class InFlight {
public:
    explicit InFlight(int slot) : slot_(slot) {
        bool idle = false;
        claimed_ = g_inFlight[slot_].compare_exchange_strong(idle, true);
    }
    ~InFlight() {
        if (claimed_) g_inFlight[slot_].store(false);
    }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
    bool claimed() const { return claimed_; }

private:
    int slot_;
    bool claimed_;
};

// The session that a request was written for is still the context's, with the same view.
bool StillSame(const SessionContext* context, int32_t sessionId, void* view, void* window) {
    return context->sessionId == sessionId && context->view == view &&
           context->hostWindow == window && SlotOf(sessionId, window) >= 0;
}

}  // namespace

void RegisterHostMessage() { g_hostMessage = os::RegisterMessage("MmfAppMessage"); }

uint32_t HostMessage() { return g_hostMessage; }

bool IsLiveSession(const SessionContext* context) {
    return context != nullptr && SlotOf(context->sessionId, context->hostWindow) >= 0;
}

bool IsLiveSession(int32_t sessionId) {
    for (const SessionSlot& slot : g_slots)
        if (sessionId != 0 && slot.sessionId == sessionId) return true;
    return false;
}

bool AddLiveSession(int32_t sessionId, os::Window hostWindow) {
    for (SessionSlot& slot : g_slots) {
        if (slot.sessionId == 0) {
            slot = {sessionId, hostWindow};
            return true;
        }
    }
    return false;
}

void CloseSession(SessionContext* context) {
    if (context == nullptr) return;
    if (g_hostMessage != 0 && context->hostWindow != nullptr)
        os::SendMessageTo(context->hostWindow, g_hostMessage, kCommandClose, context->sessionId);
    for (SessionSlot& slot : g_slots)
        if (Holds(slot, context->sessionId, context->hostWindow)) slot = {};
    if (context->view != nullptr) os::UnmapSection(context->view);
    if (context->mapping != nullptr) os::CloseHandle(context->mapping);
    context->sessionId = 0;
    context->version = 0;
    context->mode = 0;
    context->hostWindow = nullptr;
    context->mapping = nullptr;
    context->view = nullptr;
}

bool Transact(SessionContext* context, const char* requestName, const ParameterBlock& request,
              ParameterBlock& reply) {
    ZEL_CHECK(requestName != nullptr, kSourceZelDll);
    if (requestName == nullptr) requestName = "";
    ZEL_CHECK(requestName[0] != '\0', kSourceZelDll);

    const int slot = LiveSlot(context);
    if (slot < 0) return true;  // no live session: nothing is sent, the reply stays empty
    InFlight inFlight(slot);
    if (!inFlight.claimed()) return false;

    const int32_t sessionId = context->sessionId;
    void* const window = context->hostWindow;
    uint8_t* const view = static_cast<uint8_t*>(context->view);

    // The request must fit in the section; check before anything is written.
    const size_t nameSize = std::strlen(requestName) + 1;
    const int32_t blockSize = request.SerializedSize();
    ZEL_CHECK(blockSize >= 0, kSourceZelDll);
    if (nameSize > static_cast<size_t>(kSectionSize) ||
        8 + static_cast<int64_t>(nameSize) + blockSize > kSectionSize)
        return false;

    const int32_t nameLength = static_cast<int32_t>(nameSize);
    std::memcpy(view, &nameLength, 4);
    std::memcpy(view + 4, requestName, nameSize);
    std::memcpy(view + 4 + nameSize, &blockSize, 4);
    if (blockSize > 0) request.Serialize(view + 8 + nameSize, blockSize);

    os::DispatchOnePendingMessage();
    // The dispatched message may have ended the session; its view is then gone.
    if (!StillSame(context, sessionId, view, window)) return false;

    if (os::SendMessageTo(window, g_hostMessage, kCommandRequest, sessionId) != kHostAccepted)
        return false;
    if (!StillSame(context, sessionId, view, window)) return false;

    int32_t replySize = 0;
    std::memcpy(&replySize, view, 4);
    if (replySize == 0) return true;
    if (replySize < 0 || replySize > kSectionSize - 4) return false;
    if (!reply.Deserialize(view + 4, replySize)) return false;

    int32_t status = StatusClientError;
    if (reply.Get(ParamStatus, &status, 4) != 0) {
        reply.Clear();  // a failed exchange hands back no reply
        return false;
    }
    if (status == StatusServerTerminated) CloseSession(context);
    return true;
}

int32_t CallNoArgs(SessionContext* context, const char* requestName) {
    return CallRecordWith(context, {}, nullptr, 0, 0, requestName);
}

}  // namespace zel
