/*
 * Plays the host side of the session protocol for tests: HandleMessage takes the registered
 * message and, by its wParam, opens a session from an offered section (1), closes one (2) or
 * serves a request (4). It records each handled message as a command. A request is read out of its
 * session's mapped view and recorded, then handed to the responder, whose reply is written back
 * into the same view. Replies are built as serialized parameter blocks or raw bytes, can be parsed
 * from script lines, and records format as log lines. InProcessHostWindow routes a window's
 * messages into HandleMessage, through the in-process platform or a real Win32 window.
 */
#include "testing/StandInHost.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "zel32/params.h"
#include "zel32/status.h"

#ifdef _WIN32
#include <windows.h>
#else
#include "Zel32/os/InProcessPlatform.h"
#endif

namespace zel::testing {
namespace {

// sizeof counts the terminating zero, so a view is signed only when it starts with these nine
// characters followed by a zero byte.
constexpr char kSignature[] = "wexan_zel";

// The vector holds the block alone, with no length prefix; Request adds the 4-byte size in front
// when it writes a Block reply.
std::vector<uint8_t> Serialized(const ParameterBlock& block) {
    std::vector<uint8_t> bytes(static_cast<size_t>(block.SerializedSize()));
    block.Serialize(bytes.data(), static_cast<int32_t>(bytes.size()));
    return bytes;
}

// memcpy reads the int32 from any offset without an alignment requirement, in host byte order.
int32_t ReadInt(const uint8_t* at) {
    int32_t value;
    std::memcpy(&value, at, 4);
    return value;
}

}  // namespace

Reply Reply::Status(int32_t status) {
    ParameterBlock block;
    block.Add(ParamStatus, &status, 4);
    return Block(block);
}

Reply Reply::Opened(int32_t hostVersion) {
    ParameterBlock block;
    const int32_t status = StatusOk;
    block.Add(ParamStatus, &status, 4);
    block.Add(ParamServerVersion, &hostVersion, 4);
    return Block(block);
}

Reply Reply::Block(const ParameterBlock& block) { return {Kind::Block, Serialized(block), -1}; }

Reply Reply::Raw(std::vector<uint8_t> bytes) { return {Kind::Raw, std::move(bytes), -1}; }

// Block and Raw replies answer command 4 with -1, while this one answers with the given value and
// leaves the view as the library wrote it.
Reply Reply::Answer(intptr_t answer) { return {Kind::NothingWritten, {}, answer}; }

Reply ScriptedResponder::Respond(const RecordedRequest& request) {
    // Queued replies are used first, whatever the request's name, and each is used once.
    if (!queue_.empty()) {
        Reply reply = std::move(queue_.front());
        queue_.pop_front();
        return reply;
    }
    if (request.name == "ZEL_TOpenDesign" || request.name == "ZEL_TOpenLibrary")
        return Reply::Opened(16000);
    return Reply::Status(StatusOk);
}

bool ParseScript(std::istream& in, std::vector<Reply>& replies) {
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string verb;
        // A line with no words fails the extraction and is skipped, as is a line whose first word
        // starts with '#'.
        if (!(words >> verb) || verb[0] == '#') continue;
        if (verb == "status" || verb == "answer" || verb == "version") {
            long long value;
            // A missing or non-numeric value fails the whole parse, but replies pushed from
            // earlier lines stay in the vector.
            if (!(words >> value)) return false;
            if (verb == "status") replies.push_back(Reply::Status(static_cast<int32_t>(value)));
            if (verb == "answer") replies.push_back(Reply::Answer(static_cast<intptr_t>(value)));
            if (verb == "version") replies.push_back(Reply::Opened(static_cast<int32_t>(value)));
        } else if (verb == "raw") {
            std::string hex;
            words >> hex;
            // Each two-digit pair becomes one byte, so "raw 0a01" gives {0x0a, 0x01}; "raw" with
            // no word pushes an empty Raw reply.
            if (hex.size() % 2 != 0) return false;
            std::vector<uint8_t> bytes;
            for (size_t i = 0; i < hex.size(); i += 2)
                bytes.push_back(static_cast<uint8_t>(std::strtoul(hex.substr(i, 2).c_str(),
                                                                  nullptr, 16)));
            replies.push_back(Reply::Raw(std::move(bytes)));
        } else {
            return false;
        }
    }
    return true;
}

std::string Hex(const std::vector<uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (uint8_t byte : bytes) {
        // The high nibble goes first, so 0x3c becomes "3c".
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

std::string LogLine(const RecordedCommand& command) {
    std::ostringstream line;
    line << "command " << command.command << ' ' << command.parameter << ' ' << command.answer;
    return line.str();
}

std::string LogLine(const RecordedRequest& request) {
    std::ostringstream line;
    line << "request " << request.sessionId << ' ' << request.name << ' ' << Hex(request.raw);
    return line.str();
}

StandInHost::StandInHost() : message_(os::RegisterMessage("MmfAppMessage")) {}

// Close erases the entry, so the loop ends; each session still held is unmapped and its handle
// closed.
StandInHost::~StandInHost() {
    while (!sessions_.empty()) Close(sessions_.begin()->first);
}

os::MessageResult StandInHost::HandleMessage(uint32_t message, os::WParam wParam,
                                             os::LParam lParam) {
    // The zero test keeps a failed registration, with message_ 0, from answering message 0.
    if (message == 0 || message != message_) return 0;
    os::MessageResult answer = 0;
    switch (wParam) {
        case 1:
            answer = Open(reinterpret_cast<os::Handle>(lParam));
            break;
        case 2:
            Close(static_cast<int32_t>(lParam));
            break;
        case 4:
            answer = Request(static_cast<int32_t>(lParam));
            break;
        default:
            break;
    }
    // Every registered message is recorded, including closes and unknown wParam values, which both
    // answer 0.
    commands_.push_back({wParam, lParam, answer});
    return answer;
}

os::MessageResult StandInHost::Open(os::Handle section) {
    // One queued answer is used up per open, even when the section does not map or lacks the
    // signature.
    const intptr_t answer = openAnswers_.empty() ? -1 : openAnswers_.front();
    if (!openAnswers_.empty()) openAnswers_.pop_front();
    auto* view = static_cast<uint8_t*>(os::MapSection(section, kViewSize));
    const bool signed_ = view && std::memcmp(view, kSignature, sizeof kSignature) == 0;
    // A rejected section is always given back; the caller gets 0 for a missing signature or a
    // failed mapping, otherwise the queued answer. Acceptance answers -1.
    if (answer != -1 || !signed_) {
        if (view) os::UnmapSection(view);
        os::CloseHandle(section);
        return signed_ ? answer : 0;
    }
    const int32_t id = nextId_++;
    // The identifier overwrites the first four bytes of the view; after SetNextSessionId(7),
    // sessions get 7, 8 and so on.
    std::memcpy(view, &id, 4);
    auto old = sessions_.find(id);
    // If SetNextSessionId reuses an identifier still held, the old session is closed first so that
    // its mapping and handle are released.
    if (old != sessions_.end()) Close(id);
    sessions_[id] = {section, view};
    return -1;
}

void StandInHost::Close(int32_t sessionId) {
    auto found = sessions_.find(sessionId);
    if (found == sessions_.end()) return;
    os::UnmapSection(found->second.view);
    os::CloseHandle(found->second.section);
    sessions_.erase(found);
}

os::MessageResult StandInHost::Request(int32_t sessionId) {
    auto found = sessions_.find(sessionId);
    // A request on an unknown session answers 0 and leaves no record.
    if (found == sessions_.end()) return 0;
    uint8_t* view = found->second.view;

    // Every length is read once and checked against the view before it is used.
    RecordedRequest request;
    request.sessionId = sessionId;
    const int32_t nameLength = ReadInt(view);
    // The view holds int32 L, then L name bytes, int32 S, then S block bytes; subtracting 8 leaves
    // room for both length words. The name stops at its first zero byte within L.
    if (nameLength > 0 && nameLength <= kViewSize - 8) {
        request.name.assign(reinterpret_cast<const char*>(view + 4),
                            strnlen(reinterpret_cast<const char*>(view + 4), nameLength));
        const int32_t blockSize = ReadInt(view + 4 + nameLength);
        // With L = 10, S may be at most 65518 and the block starts at offset 18, so it ends inside
        // the view.
        if (blockSize >= 0 && blockSize <= kViewSize - 8 - nameLength) {
            const uint8_t* block = view + 8 + nameLength;
            // raw runs from offset 0 through the end of the block; when a length check fails, the
            // request is still recorded with an empty name and raw and with parsed false.
            request.raw.assign(static_cast<const uint8_t*>(view), block + blockSize);
            ParameterBlock parameters;
            request.parsed = parameters.Deserialize(block, blockSize);
            // Parameters are collected for whatever Count reports after Deserialize, whether or
            // not it succeeded.
            for (int32_t i = 0; i < parameters.Count(); ++i) {
                RecordedParameter parameter{parameters.GetIdAt(i), {}};
                parameter.value.resize(static_cast<size_t>(parameters.GetLengthAt(i)));
                parameters.GetAt(i, &parameter.id, parameter.value.data(),
                                 static_cast<int32_t>(parameter.value.size()));
                request.parameters.push_back(std::move(parameter));
            }
        }
    }
    requests_.push_back(request);

    // The request is stored before the responder runs, so the responder sees the same record that
    // requests().back() returns.
    Reply reply = responder_->Respond(requests_.back());
    // A Block reply is written as a 4-byte size plus the bytes, cut to fit the view; a Raw reply
    // fills the view from offset 0 with no prefix.
    const size_t room = kViewSize - 4;
    if (reply.kind == Reply::Kind::Block) {
        const int32_t size = static_cast<int32_t>(std::min(reply.bytes.size(), room));
        std::memcpy(view, &size, 4);
        std::memcpy(view + 4, reply.bytes.data(), size);
    } else if (reply.kind == Reply::Kind::Raw) {
        std::memcpy(view, reply.bytes.data(), std::min(reply.bytes.size(), room + 4));
    }
    return reply.answer;
}

// The filter compares each record's wParam, so commands(4) lists the requests' command records.
std::vector<RecordedCommand> StandInHost::commands(uintptr_t command) const {
    std::vector<RecordedCommand> found;
    for (const RecordedCommand& c : commands_)
        if (c.command == command) found.push_back(c);
    return found;
}

// Sessions, queued replies and queued open answers are kept.
void StandInHost::ClearRecords() {
    requests_.clear();
    commands_.clear();
}

std::vector<int32_t> StandInHost::sessions() const {
    std::vector<int32_t> ids;
    for (const auto& [id, session] : sessions_) ids.push_back(id);
    return ids;
}

uint8_t* StandInHost::ViewOf(int32_t sessionId) const {
    auto found = sessions_.find(sessionId);
    return found == sessions_.end() ? nullptr : found->second.view;
}

#ifndef _WIN32
InProcessHostWindow::InProcessHostWindow(StandInHost& host, const char* className,
                                         uint32_t processId)
    : window_(os::inproc::CreateWindow(
          className, processId,
          [&host](os::Window, uint32_t message, os::WParam wParam, os::LParam lParam) {
              return host.HandleMessage(message, wParam, lParam);
          })) {}

InProcessHostWindow::~InProcessHostWindow() { os::inproc::DestroyWindow(window_); }
#else
namespace {

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // GWLP_USERDATA stays zero until the constructor sets it, so messages sent during
    // CreateWindowA go to DefWindowProcA.
    auto* host = reinterpret_cast<StandInHost*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (host && message == host->message()) return host->HandleMessage(message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

// The process id is not used here: the window's process is this one.
InProcessHostWindow::InProcessHostWindow(StandInHost& host, const char* className, uint32_t)
    : window_(nullptr), className_(className) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = HostWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = className_.c_str();
    RegisterClassA(&windowClass);
    HWND window = CreateWindowA(className_.c_str(), "stand-in host", WS_OVERLAPPED, 0, 0, 10, 10,
                                nullptr, nullptr, windowClass.hInstance, nullptr);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&host));
    window_ = window;
}

InProcessHostWindow::~InProcessHostWindow() {
    DestroyWindow(static_cast<HWND>(window_));
    // Win32 refuses to unregister a class while a window of it exists, so the window is destroyed
    // first.
    UnregisterClassA(className_.c_str(), GetModuleHandleA(nullptr));
}
#endif

}  // namespace zel::testing
