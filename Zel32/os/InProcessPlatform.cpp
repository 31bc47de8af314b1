// The platform seam acted out inside one process (native build). See InProcessPlatform.h.
#include "Zel32/os/InProcessPlatform.h"

#include <sys/mman.h>
#include <unistd.h>

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace zel::os {
namespace {

using inproc::WindowProc;

// One window: its class, its owning process id (WindowProcessId reports it), the thread that
// created it (PostMessage queues its messages there) and the procedure that SendMessageTo and
// dispatch call.
struct WindowEntry {
    std::string className;
    uint32_t processId;
    std::thread::id thread;
    WindowProc procedure;
};

// One queued message, kept until DispatchOnePendingMessage hands it to its window's procedure.
struct Posted {
    Window window;
    uint32_t message;
    WParam wParam;
    LParam lParam;
};

// A thread's queue: posted messages, and the quit message, retrieved after them.
struct ThreadQueue {
    std::deque<Posted> posted;
    // Set by PostQuitMessage, or by a posted kQuitMessage; at most one per thread.
    std::optional<int> quitCode;
};

// The memory block of a section. Each view maps it anew, so two views of one section stand at
// different addresses and see the same bytes, as views in two processes do.
struct SectionMemory {
    // Takes ownership of the descriptor; because handles and views share this object, the
    // descriptor is closed only when the last of them is dropped.
    SectionMemory(int fd_, uint32_t size_) : fd(fd_), size(size_) {}
    ~SectionMemory() { ::close(fd); }
    SectionMemory(const SectionMemory&) = delete;
    SectionMemory& operator=(const SectionMemory&) = delete;
    const int fd;
    const uint32_t size;
};
using Memory = std::shared_ptr<SectionMemory>;

// An anonymous memory file grown to the size, so a new section reads as zeros; null when either
// call fails, closing the descriptor if only the resize failed.
Memory NewSectionMemory(uint32_t size) {
    const int fd = memfd_create("zel-section", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    if (ftruncate(fd, size) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::make_shared<SectionMemory>(fd, size);
}

// A handle names a section (memory set) or a process (memory null, target process id).
struct HandleEntry {
    // The process counted by HandleCount; the library's own process for created sections and
    // process handles.
    uint32_t owner;
    Memory memory;
    // For a process handle only: the process that DuplicateHandleInto makes the owner of the copy.
    uint32_t processId = 0;
};

// The size is kept for munmap; the owner is copied from the mapped handle, so a view of a
// duplicated handle counts for the host's process.
struct ViewEntry {
    uint32_t owner;
    Memory memory;
    uint32_t size;
};

// Every field is guarded by the mutex. Window and handle values only grow, so none is reused or
// zero; the first window is 0x10010 and the first handle 0x104.
struct State {
    std::mutex mutex;
    std::map<std::string, uint32_t> messages;
    std::map<uintptr_t, WindowEntry> windows;  // in creation order
    std::map<std::thread::id, ThreadQueue> queues;
    std::vector<std::string> lookups;
    std::deque<std::string> debugOutput;
    std::map<uintptr_t, HandleEntry> handles;
    std::map<void*, ViewEntry> views;
    inproc::Faults faults;
    uint32_t granularity = 65536;
    uintptr_t nextWindow = 0x10000;
    uintptr_t nextHandle = 0x100;
};

// Every call reaches the state through here, so it exists even for static initializers such as the
// library's host message registration.
State& state() {
    static State* instance = new State;  // never destroyed: hosts may outlive static order
    return *instance;
}

template <typename Table>
size_t CountOwnedBy(const Table& table, uint32_t processId) {
    size_t n = 0;
    for (const auto& entry : table) n += entry.second.owner == processId;
    return n;
}

}  // namespace

// A name registered again gets its first id; new names take ids from 0xC000 in order, so the
// second distinct name gets 0xC001. A fault or a null name gives 0.
uint32_t RegisterMessage(const char* name) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.faults.registerMessage || name == nullptr) return 0;
    auto found = s.messages.find(name);
    if (found != s.messages.end()) return found->second;
    const uint32_t id = 0xC000 + static_cast<uint32_t>(s.messages.size());
    s.messages.emplace(name, id);
    return id;
}

// Every lookup, found or not, is recorded for TakeClassLookups. The class must match exactly, and
// the earliest-created window of that class wins.
Window FindWindowByClass(const char* className) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lookups.emplace_back(className);
    for (const auto& [value, entry] : s.windows)
        if (entry.className == className) return reinterpret_cast<Window>(value);
    return nullptr;
}

// 0 both for an unknown window and for one created with process id 0.
uint32_t WindowProcessId(Window window) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto found = s.windows.find(reinterpret_cast<uintptr_t>(window));
    return found == s.windows.end() ? 0 : found->second.processId;
}

// The procedure is copied under the lock and called after it is released, so it may call back into
// this layer without deadlocking. An unknown window gives 0, which is not kHostAccepted.
MessageResult SendMessageTo(Window window, uint32_t message, WParam wParam, LParam lParam) {
    WindowProc procedure;
    {
        State& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        auto found = s.windows.find(reinterpret_cast<uintptr_t>(window));
        if (found == s.windows.end()) return 0;
        procedure = found->second.procedure;
    }
    return procedure(window, message, wParam, lParam);
}

// Takes one message of the calling thread, posted messages before the quit message. A message for
// a destroyed window is dropped but still counts as dispatched.
bool DispatchOnePendingMessage() {
    Posted posted;
    WindowProc procedure;
    {
        State& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        ThreadQueue& queue = s.queues[std::this_thread::get_id()];
        if (!queue.posted.empty()) {
            posted = queue.posted.front();
            queue.posted.pop_front();
        } else if (queue.quitCode) {
            posted = {nullptr, inproc::kQuitMessage, static_cast<WParam>(*queue.quitCode), 0};
            queue.quitCode.reset();
        } else {
            return false;
        }
        // The quit message belongs to the caller's message loop: put it back, with its code.
        if (posted.message == inproc::kQuitMessage) {
            queue.quitCode = static_cast<int>(posted.wParam);
            return false;
        }
        auto found = s.windows.find(reinterpret_cast<uintptr_t>(posted.window));
        if (found != s.windows.end()) procedure = found->second.procedure;
    }
    if (procedure) procedure(posted.window, posted.message, posted.wParam, posted.lParam);
    return true;
}

// The default 65536 equals the library's section size, so rounding leaves it as is unless a test
// sets another.
uint32_t AllocationGranularity() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.granularity;
}

// The new section is owned by the library's process; size 0 or the fault gives null.
Handle CreateSection(uint32_t size) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.faults.createSection || size == 0) return nullptr;
    Memory memory = NewSectionMemory(size);
    if (!memory) return nullptr;
    const uintptr_t value = s.nextHandle += 4;
    s.handles[value] = {inproc::kLibraryProcessId, std::move(memory)};
    return reinterpret_cast<Handle>(value);
}

// A view may be smaller than its section but not larger; process handles cannot be mapped. Each
// call maps anew at its own address.
void* MapSection(Handle section, uint32_t size) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto found = s.handles.find(reinterpret_cast<uintptr_t>(section));
    if (s.faults.mapSection || found == s.handles.end() || !found->second.memory ||
        size > found->second.memory->size)
        return nullptr;
    void* view = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED,
                      found->second.memory->fd, 0);
    if (view == MAP_FAILED) return nullptr;
    s.views[view] = {found->second.owner, found->second.memory, size};
    return view;
}

// Only addresses from MapSection are known; the memory itself lives on while a handle still holds
// it.
bool UnmapSection(void* view) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto found = s.views.find(view);
    if (found == s.views.end()) return false;
    munmap(view, found->second.size);
    s.views.erase(found);
    return true;
}

// Any non-zero id gets a handle; no window or process is checked.
Handle OpenProcessForDuplication(uint32_t processId) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.faults.openProcess || processId == 0) return nullptr;
    const uintptr_t value = s.nextHandle += 4;
    s.handles[value] = {inproc::kLibraryProcessId, nullptr, processId};
    return reinterpret_cast<Handle>(value);
}

// The target must be a process handle. The copy shares the source's memory under a new value owned
// by the target's process; either handle can be closed without the other.
Handle DuplicateHandleInto(Handle source, Handle targetProcess) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto from = s.handles.find(reinterpret_cast<uintptr_t>(source));
    auto target = s.handles.find(reinterpret_cast<uintptr_t>(targetProcess));
    if (s.faults.duplicateHandle || from == s.handles.end() || target == s.handles.end() ||
        target->second.memory)
        return nullptr;
    HandleEntry copy = from->second;
    copy.owner = target->second.processId;
    const uintptr_t value = s.nextHandle += 4;
    s.handles[value] = copy;
    return reinterpret_cast<Handle>(value);
}

// False for an unknown or already closed handle.
bool CloseHandle(Handle handle) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.handles.erase(reinterpret_cast<uintptr_t>(handle)) == 1;
}

// At most 64 texts are kept; each one past that drops the oldest.
void WriteDebugOutput(const char* message) {
    constexpr size_t kKept = 64;
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.debugOutput.size() == kKept) s.debugOutput.pop_front();
    s.debugOutput.emplace_back(message);
}

namespace inproc {

// Replaces every flag at once; the faults stay until the next call.
void SetFaults(const Faults& faults) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.faults = faults;
}

// Values step by 0x10; the calling thread becomes the window's queue thread.
Window CreateWindow(const char* className, uint32_t processId, WindowProc procedure) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    const uintptr_t value = s.nextWindow += 0x10;
    s.windows[value] = {className, processId, std::this_thread::get_id(), std::move(procedure)};
    return reinterpret_cast<Window>(value);
}

// Messages already queued for the window stay queued and are dropped when dispatched.
void DestroyWindow(Window window) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.windows.erase(reinterpret_cast<uintptr_t>(window));
}

// A message for an unknown window goes to the calling thread's queue.
void PostMessage(Window window, uint32_t message, WParam wParam, LParam lParam) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto found = s.windows.find(reinterpret_cast<uintptr_t>(window));
    const std::thread::id thread =
        found == s.windows.end() ? std::this_thread::get_id() : found->second.thread;
    s.queues[thread].posted.push_back({window, message, wParam, lParam});
}

// A second call before the message is taken replaces the exit code.
void PostQuitMessage(int exitCode) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.queues[std::this_thread::get_id()].quitCode = exitCode;
}

// Takes the quit message even while posted messages wait ahead of it.
std::optional<int> TakeQuitMessage() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return std::exchange(s.queues[std::this_thread::get_id()].quitCode, std::nullopt);
}

size_t PendingMessageCount() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.queues[std::this_thread::get_id()].posted.size();
}

void DiscardPendingMessages() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.queues[std::this_thread::get_id()] = {};
}

std::vector<std::string> TakeClassLookups() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return std::exchange(s.lookups, {});
}

// 0 or 1 makes the library's rounding leave the section size as it stands; since the library keeps
// its rounded size, a later granularity only rounds it further up.
void SetAllocationGranularity(uint32_t granularity) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.granularity = granularity;
}

// 0 also for a process handle.
uint32_t SectionSize(Handle section) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto found = s.handles.find(reinterpret_cast<uintptr_t>(section));
    if (found == s.handles.end() || !found->second.memory) return 0;
    return found->second.memory->size;
}

size_t HandleCount(uint32_t processId) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return CountOwnedBy(s.handles, processId);
}

size_t ViewCount(uint32_t processId) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return CountOwnedBy(s.views, processId);
}

// The texts are copied out and the kept list emptied.
std::vector<std::string> TakeDebugOutput() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::vector<std::string> texts(s.debugOutput.begin(), s.debugOutput.end());
    s.debugOutput.clear();
    return texts;
}

}  // namespace inproc
}  // namespace zel::os
