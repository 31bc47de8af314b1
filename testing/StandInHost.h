// The stand-in host: test equipment that speaks the host side of the session protocol. It
// accepts sessions (maps the offered section, checks the signature, writes the session
// identifier), records every command and request, and hands each request to a responder for
// its reply. Scripted mode answers with queued replies; further modes plug in as responders.
#pragma once

#include <cstdint>
#include <deque>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "Zel32/os/Platform.h"
#include "gen/ParameterBlock.h"

namespace zel::testing {

struct RecordedParameter {
    int32_t id;
    std::vector<uint8_t> value;
};

// A request as the host found it in the view.
struct RecordedRequest {
    int32_t sessionId = 0;
    std::string name;
    std::vector<RecordedParameter> parameters;  // in order
    std::vector<uint8_t> raw;  // from view offset 0: L, the name, S and the block
    bool parsed = false;       // the block parsed as a parameter block
};

// A host command: the registered message with its two parameters and the host's answer.
struct RecordedCommand {
    uintptr_t command;
    intptr_t parameter;
    intptr_t answer;
};

// The host's reply to one request.
struct Reply {
    enum class Kind { Block, Raw, NothingWritten };
    Kind kind = Kind::Block;
    std::vector<uint8_t> bytes;  // Block: the serialized block; Raw: view bytes from offset 0
    intptr_t answer = -1;        // the answer to command 4

    static Reply Status(int32_t status);
    // Status 0 and the host's interface version: the reply to an open request.
    static Reply Opened(int32_t hostVersion);
    static Reply Block(const ParameterBlock& block);
    static Reply Raw(std::vector<uint8_t> bytes);
    // Answers command 4 without writing the view.
    static Reply Answer(intptr_t answer);
};

class Responder {
public:
    virtual ~Responder() = default;
    virtual Reply Respond(const RecordedRequest& request) = 0;
};

// Answers with the queued replies in order. With the queue empty: status 0, and for the open
// requests also host version 16000.
class ScriptedResponder : public Responder {
public:
    void Queue(Reply reply) { queue_.push_back(std::move(reply)); }
    size_t pending() const { return queue_.size(); }
    Reply Respond(const RecordedRequest& request) override;

private:
    std::deque<Reply> queue_;
};

// Script lines, one reply each: "status N", "version N" (Reply::Opened), "raw HEX" (view bytes from offset 0) or
// "answer N" (command 4 answered N, nothing written). Blank lines and '#' lines are skipped.
// False on a line it does not understand.
bool ParseScript(std::istream& in, std::vector<Reply>& replies);
// One log line per record: "command C P A" and "request ID NAME HEX".
std::string LogLine(const RecordedCommand& command);
std::string LogLine(const RecordedRequest& request);
std::string Hex(const std::vector<uint8_t>& bytes);

class StandInHost {
public:
    static constexpr int32_t kViewSize = 65536;

    // The responder is the host's own scripted one until SetResponder.
    StandInHost();
    ~StandInHost();  // ends the sessions still open on the host's side
    StandInHost(const StandInHost&) = delete;
    StandInHost& operator=(const StandInHost&) = delete;

    // The window procedure's work: answers the registered host message, 0 to any other.
    os::MessageResult HandleMessage(uint32_t message, os::WParam wParam, os::LParam lParam);
    // The registered host message this host answers.
    uint32_t message() const { return message_; }

    ScriptedResponder& script() { return scripted_; }
    void SetResponder(Responder* responder) { responder_ = responder ? responder : &scripted_; }
    // The next command 1 is answered with the value; anything but -1 also gives the section
    // back (unmapped, handle closed).
    void QueueOpenAnswer(intptr_t answer) { openAnswers_.push_back(answer); }
    // Identifier for the next accepted session; later ones count up from it.
    void SetNextSessionId(int32_t id) { nextId_ = id; }

    const std::vector<RecordedRequest>& requests() const { return requests_; }
    const std::vector<RecordedCommand>& commands() const { return commands_; }
    // Commands with the number, in order.
    std::vector<RecordedCommand> commands(uintptr_t command) const;
    void ClearRecords();
    // Sessions the host holds, and the host's view of one (null when it holds none).
    std::vector<int32_t> sessions() const;
    uint8_t* ViewOf(int32_t sessionId) const;

private:
    struct Session {
        os::Handle section;
        uint8_t* view;
    };

    os::MessageResult Open(os::Handle section);
    void Close(int32_t sessionId);
    os::MessageResult Request(int32_t sessionId);

    uint32_t message_;
    ScriptedResponder scripted_;
    Responder* responder_ = &scripted_;
    std::deque<intptr_t> openAnswers_;
    int32_t nextId_ = 1;
    std::map<int32_t, Session> sessions_;
    std::vector<RecordedRequest> requests_;
    std::vector<RecordedCommand> commands_;
};

// A window in this process whose procedure is the host's, so that a test drives the library
// and the host on one thread: natively a window of the in-process platform, on Windows a real
// hidden window of its own class. Natively, process id 0 acts out a window whose process cannot
// be found; on Windows the window's process is this one.
class InProcessHostWindow {
public:
    static constexpr uint32_t kHostProcessId = 200;
    InProcessHostWindow(StandInHost& host, const char* className,
                        uint32_t processId = kHostProcessId);
    ~InProcessHostWindow();
    InProcessHostWindow(const InProcessHostWindow&) = delete;
    InProcessHostWindow& operator=(const InProcessHostWindow&) = delete;
    os::Window window() const { return window_; }

private:
    os::Window window_;
#ifdef _WIN32
    std::string className_;
#endif
};

}  // namespace zel::testing
