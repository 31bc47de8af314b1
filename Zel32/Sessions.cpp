// The session exports: opening a session with a host window and closing it again.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "Zel32/ZelDll.h"
#include "Zel32/os/Platform.h"
#include "zel32/exports.h"
#include "zel32/params.h"
#include "zel32/status.h"

namespace zel {
namespace {

// A host application: its primary window class, looked up as it stands, and the fall-back
// classes, tried in order with the kind's suffix when there is one.
struct HostKind {
    const char* primary;
    const char* fallbacks[2];
};

constexpr HostKind kPcbEditor{"ORVEL PCB", {"ORVEL Nimbo", "ORVEL Kesta PCB"}};
constexpr HostKind kSchematicEditor{"ORVEL Schematic", {"ORVEL Kesta Schematic", nullptr}};
constexpr HostKind kLibraryManager{"ORVEL Library Manager", {nullptr, nullptr}};

// The text of the open record holds at most this many characters and its NUL.
constexpr size_t kMaxOpenText = sizeof(OpenRecord::text) - 1;

constexpr char kSignature[] = "wexan_zel";
constexpr intptr_t kHostAlreadyConnected = 108;
constexpr intptr_t kHostBusy = 109;

uint32_t g_sectionSize = kSectionSize;  // rounded to the allocation granularity at each open

bool IsAcceptedVersion(int32_t version) {
    return version >= InterfaceV16 || version == InterfaceV14 || version == InterfaceV15;
}

bool StartsWithIgnoringCase(const char* text, const char* prefix) {
    for (; *prefix != '\0'; ++text, ++prefix)
        if (std::tolower(static_cast<unsigned char>(*text)) != *prefix) return false;
    return true;
}

// The host kind named by the kind string, or null; `suffix` receives the text after a ':' in
// fourth place, or null.
const HostKind* ParseKind(const char* kind, const char** suffix) {
    *suffix = nullptr;
    if (kind == nullptr || kind[0] == '\0') return &kPcbEditor;
    const HostKind* host = StartsWithIgnoringCase(kind, "pcb")   ? &kPcbEditor
                           : StartsWithIgnoringCase(kind, "cmp") ? &kLibraryManager
                           : StartsWithIgnoringCase(kind, "sch") ? &kSchematicEditor
                                                                 : nullptr;
    if (host != nullptr && kind[3] == ':' && kind[4] != '\0') *suffix = kind + 4;
    return host;
}

os::Window FindHostWindow(const HostKind& host, const char* suffix) {
    if (os::Window window = os::FindWindowByClass(host.primary)) return window;
    for (const char* fallback : host.fallbacks) {
        if (fallback == nullptr) break;
        char className[64 + kMaxOpenText];
        if (suffix != nullptr)
            std::snprintf(className, sizeof className, "%s:%s", fallback, suffix);
        else
            std::snprintf(className, sizeof className, "%s", fallback);
        if (os::Window window = os::FindWindowByClass(className)) return window;
    }
    return nullptr;
}

uint32_t RoundedSectionSize() {
    const uint32_t granularity = os::AllocationGranularity();
    if (granularity > 1 && g_sectionSize % granularity != 0)
        g_sectionSize += granularity - g_sectionSize % granularity;
    return g_sectionSize;
}

// Offers a new section to the host window and sends the open request. Works on a local context
// and writes the caller's only on success; every failure after the section exists ends the
// local session, which tells the host with command 2. `missingStatus` is the result when the
// reply carries no 4-byte status. `text` holds at most kMaxOpenText characters.
int32_t OpenSession(int32_t mode, int32_t version, os::Window window, const char* text,
                    const char* requestName, int32_t missingStatus, SessionContext* context) {
    SessionContext local{};
    local.version = version;
    local.mode = mode;
    local.hostWindow = window;
    const uint32_t message = HostMessage();
    if (message == 0) return StatusConnectionError;

    const uint32_t size = RoundedSectionSize();
    local.mapping = os::CreateSection(size);
    if (local.mapping == nullptr) return StatusConnectionError;
    auto fail = [&local](int32_t status) {
        CloseSession(&local);
        return status;
    };
    local.view = os::MapSection(local.mapping, size);
    if (local.view == nullptr) return fail(StatusConnectionError);
    std::memcpy(local.view, kSignature, sizeof kSignature);

    const uint32_t hostProcessId = os::WindowProcessId(window);
    if (hostProcessId == 0) return fail(StatusConnectionError);
    os::Handle hostProcess = os::OpenProcessForDuplication(hostProcessId);
    if (hostProcess == nullptr) return fail(StatusConnectionError);
    // The duplicate belongs to the host from here on; the library never closes it.
    os::Handle hostSection = os::DuplicateHandleInto(local.mapping, hostProcess);
    os::CloseHandle(hostProcess);
    if (hostSection == nullptr) return fail(StatusConnectionError);

    const os::MessageResult answer = os::SendMessageTo(
        window, message, kCommandOpen, reinterpret_cast<os::LParam>(hostSection));
    if (answer != kHostAccepted)
        return fail(answer == kHostAlreadyConnected ? StatusAlreadyConnected
                    : answer == kHostBusy           ? StatusServerBusy
                                                    : StatusConnectionError);
    std::memcpy(&local.sessionId, local.view, 4);
    if (local.sessionId == 0 || !AddLiveSession(local.sessionId, local.hostWindow))
        return fail(StatusConnectionError);

    OpenRecord record{};
    record.version = InterfaceV16;
    record.eight = 8;
    std::memcpy(record.text, text, std::strlen(text));
    ParameterBlock request;
    request.Add(ParamOpenRecord, &record, sizeof record);
    ParameterBlock reply;
    if (!Transact(&local, requestName, request, reply)) return fail(StatusServerError);

    int32_t status = missingStatus;
    reply.Get(ParamStatus, &status, 4);
    if (status != StatusOk) return fail(status);
    int32_t hostVersion = -1;
    if (reply.Get(ParamServerVersion, &hostVersion, 4) != 0) return fail(StatusFatalError);
    if (hostVersion != InterfaceV16) return fail(StatusVersionIncompatible);

    context->sessionId = local.sessionId;
    context->version = local.version;
    context->mode = local.mode;
    context->hostWindow = local.hostWindow;
    context->mapping = local.mapping;
    context->view = local.view;
    return StatusOk;
}

}  // namespace
}  // namespace zel

using namespace zel;

ZEL_API int32_t ZEL_CALL TOpenDesign(int32_t mode, int32_t version, const char* kind,
                                     SessionContext* context) {
    if (context == nullptr) return StatusConnectionError;
    if (!IsAcceptedVersion(version)) return StatusVersionIncompatible;
    const char* suffix = nullptr;
    const HostKind* host = ParseKind(kind, &suffix);
    if (host == nullptr) return StatusConnectionError;
    // A suffix that the open record cannot hold names no host we could tell which one it is.
    if (suffix != nullptr && std::strlen(suffix) > kMaxOpenText) return StatusConnectionError;
    os::Window window = FindHostWindow(*host, suffix);
    if (window == nullptr) return StatusConnectionError;
    return OpenSession(mode, version, window, suffix ? suffix : "", "ZEL_TOpenDesign",
                       StatusInternalParameterError, context);
}

ZEL_API int32_t ZEL_CALL TOpenLibrary(int32_t mode, int32_t version, const char* path,
                                      SessionContext* context) {
    if (context == nullptr) return StatusConnectionError;
    if (!IsAcceptedVersion(version)) return StatusVersionIncompatible;
    if (path == nullptr || path[0] == '\0' || std::strlen(path) > kMaxOpenText)
        return StatusInvalidLibraryName;
    os::Window window = os::FindWindowByClass(kLibraryManager.primary);
    if (window == nullptr) return StatusConnectionError;
    return OpenSession(mode, version, window, path, "ZEL_TOpenLibrary", StatusServerError,
                       context);
}

ZEL_API int32_t ZEL_CALL TCloseDesign(SessionContext* context, const char* name) {
    if (!IsLiveSession(context)) return StatusNoConnection;
    if (name == nullptr) name = "";
    ParameterBlock request;
    request.Add(ParamName, name, static_cast<int32_t>(std::strlen(name) + 1));
    ParameterBlock reply;
    const int32_t result = Transact(context, "ZEL_TCloseDesign", request, reply)
                               ? StatusOk
                               : StatusServerError;
    CloseSession(context);
    return result;
}

ZEL_API int32_t ZEL_CALL TCloseLibrary(SessionContext* context) {
    return TCloseDesign(context, nullptr);
}
