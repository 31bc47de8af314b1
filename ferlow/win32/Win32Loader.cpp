// The system loader on Windows: the library search order of LoadLibraryA.
#include <windows.h>

#include "ferlow/ZelBinding.h"

namespace ferlow {
namespace {

class Win32Loader : public LibraryLoader {
public:
    void* Open(const char* fileName) override {
        return fileName ? static_cast<void*>(LoadLibraryA(fileName))
                        : static_cast<void*>(GetModuleHandleA(nullptr));
    }
    void* Find(void* library, const char* name) override {
        return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
    }
};

}  // namespace

LibraryLoader& SystemLoader() {
    static Win32Loader loader;
    return loader;
}

}  // namespace ferlow
