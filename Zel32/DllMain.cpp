// The library's entry. The host message is registered by a static initializer (ZelDll.cpp);
// the entry itself does nothing, and unloading closes no session.
#ifdef _WIN32
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
#endif
