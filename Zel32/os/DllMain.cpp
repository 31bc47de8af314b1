// The library's entry on Windows; with Win32Platform.cpp the only source that includes
// <windows.h>. The host message is registered by a static initializer (ZelDll.cpp); the entry
// does nothing, and unloading closes no session.
#ifdef _WIN32
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
#endif
