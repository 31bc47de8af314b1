// The narrow seam between the library and the operating system. Win32Platform.cpp makes the
// calls themselves; InProcessPlatform.cpp acts them out inside one process for the native
// build. Everything above this header is the same code on every build.
#pragma once

#include <cstdint>

namespace zel::os {

using Window = void*;         // a window handle
using Handle = void*;         // a kernel object handle (section or process)
using WParam = uintptr_t;     // first message parameter
using LParam = intptr_t;      // second message parameter
using MessageResult = intptr_t;

// Identifier of the named message, the same for every caller in the session; 0 on failure.
uint32_t RegisterMessage(const char* name);
// First window of the class, any title; null when there is none.
Window FindWindowByClass(const char* className);
// Process that owns the window; 0 when unknown.
uint32_t WindowProcessId(Window window);
// Sends the message and blocks until the window procedure returns its result.
MessageResult SendMessageTo(Window window, uint32_t message, WParam wParam, LParam lParam);
// Removes at most one pending message of the calling thread, translates and dispatches it.
// True when one was dispatched. A quit message is posted again with its exit code, for the
// caller's message loop, and nothing is dispatched.
bool DispatchOnePendingMessage();

uint32_t AllocationGranularity();
// Anonymous read-write section of `size` bytes; null on failure.
Handle CreateSection(uint32_t size);
// Maps `size` bytes of the section from offset 0 for full access; null on failure.
void* MapSection(Handle section, uint32_t size);
bool UnmapSection(void* view);

// Handle of the process with the id, opened for duplicating handles into it; null on failure.
Handle OpenProcessForDuplication(uint32_t processId);
// Duplicates a handle of the calling process into the target process, same access, not
// inheritable. The result is the handle's value in the target process; null on failure.
Handle DuplicateHandleInto(Handle source, Handle targetProcess);
bool CloseHandle(Handle handle);

// Hands the text to the debugger, if one listens (the assertion report's second output).
void WriteDebugOutput(const char* message);

}  // namespace zel::os
