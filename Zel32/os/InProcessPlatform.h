// Controls of the in-process platform: the native build's own small layer that acts out the
// window, message, section, handle and debug output calls of Platform.h inside one process. A
// host living in the same process creates a window of its class with its window procedure;
// sending a message calls that procedure; sections are memory blocks behind handles; a handle
// duplicated for the host's process can be mapped there; debug output is kept for tests to
// read. The state is one process-wide instance, shared by every module of the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Zel32/os/Platform.h"

namespace zel::os::inproc {

using WindowProc = std::function<MessageResult(Window, uint32_t message, WParam, LParam)>;

// The process the library runs in: the owner of the sections it creates and maps.
inline constexpr uint32_t kLibraryProcessId = 100;

// Calls made to fail on purpose.
struct Faults {
    bool registerMessage = false;
    bool createSection = false;
    bool mapSection = false;
    bool openProcess = false;
    bool duplicateHandle = false;
};
void SetFaults(const Faults& faults);

// A window of the class, owned by the process id (0 acts out a window whose process is unknown)
// and by the calling thread.
Window CreateWindow(const char* className, uint32_t processId, WindowProc procedure);
// Later sends to the window return 0, as to a window whose process has gone.
void DestroyWindow(Window window);

// Queues a message for the thread that created the window.
void PostMessage(Window window, uint32_t message, WParam wParam, LParam lParam);
// The quit message, with its exit code as the first parameter. PostQuitMessage gives the
// calling thread one, retrieved after its posted messages; TakeQuitMessage removes it as the
// thread's message loop would and returns its exit code, or nothing.
inline constexpr uint32_t kQuitMessage = 0x0012;
void PostQuitMessage(int exitCode);
std::optional<int> TakeQuitMessage();
size_t PendingMessageCount();  // posted messages of the calling thread
void DiscardPendingMessages();  // of the calling thread, the quit message too

// Class names looked up with FindWindowByClass since the last call, in order.
std::vector<std::string> TakeClassLookups();

void SetAllocationGranularity(uint32_t granularity);
// Size of the section behind the handle, 0 for no section.
uint32_t SectionSize(Handle section);

// Open handles and mapped views owned by the process.
size_t HandleCount(uint32_t processId);
size_t ViewCount(uint32_t processId);

// Texts handed to WriteDebugOutput since the last call (the latest 64 at most), in order.
std::vector<std::string> TakeDebugOutput();

}  // namespace zel::os::inproc
