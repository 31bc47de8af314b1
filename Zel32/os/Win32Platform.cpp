// The platform seam over the Win32 calls themselves.
#include "Zel32/os/Platform.h"

#include <windows.h>

namespace zel::os {

uint32_t RegisterMessage(const char* name) { return RegisterWindowMessageA(name); }

Window FindWindowByClass(const char* className) { return FindWindowA(className, nullptr); }

// processId starts at 0, the header's "unknown", in case GetWindowThreadProcessId does not fill it
// in.
uint32_t WindowProcessId(Window window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(static_cast<HWND>(window), &processId);
    return processId;
}

MessageResult SendMessageTo(Window window, uint32_t message, WParam wParam, LParam lParam) {
    return SendMessageA(static_cast<HWND>(window), message, wParam, lParam);
}

bool DispatchOnePendingMessage() {
    MSG msg;
    // A null window and the 0, 0 filter accept any message of the calling thread; PM_REMOVE takes
    // it off the queue, so each call handles at most one.
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
    // The quit message belongs to the caller's message loop: put it back, with its exit code.
    if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
    }
    // Key messages become character messages here, which must happen before dispatch for the
    // window to receive them.
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    return true;
}

uint32_t AllocationGranularity() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwAllocationGranularity;
}

Handle CreateSection(uint32_t size) {
    // INVALID_HANDLE_VALUE backs the section with the paging file rather than a file; the high
    // size word of 0 keeps it under 4 GiB.
    return CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, nullptr);
}

void* MapSection(Handle section, uint32_t size) {
    return MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, 0, size);
}

bool UnmapSection(void* view) { return UnmapViewOfFile(view) != FALSE; }

Handle OpenProcessForDuplication(uint32_t processId) {
    return OpenProcess(PROCESS_DUP_HANDLE, FALSE, processId);
}

Handle DuplicateHandleInto(Handle source, Handle targetProcess) {
    HANDLE result = nullptr;
    // The desired access of 0 is ignored under DUPLICATE_SAME_ACCESS.
    if (!DuplicateHandle(GetCurrentProcess(), source, targetProcess, &result, 0, FALSE,
                         DUPLICATE_SAME_ACCESS))
        return nullptr;
    return result;
}

// The :: reaches the Win32 function; unqualified, the name would resolve to this function and
// recurse.
bool CloseHandle(Handle handle) { return ::CloseHandle(handle) != FALSE; }

void WriteDebugOutput(const char* message) { OutputDebugStringA(message); }

}  // namespace zel::os
