// The system loader of the native build: the dynamic linker.
#include <dlfcn.h>

#include "ferlow/ZelBinding.h"

namespace ferlow {
namespace {

class DlLoader : public LibraryLoader {
public:
    void* Open(const char* fileName) override { return dlopen(fileName, RTLD_NOW); }
    void* Find(void* library, const char* name) override { return dlsym(library, name); }
};

}  // namespace

LibraryLoader& SystemLoader() {
    static DlLoader loader;
    return loader;
}

}  // namespace ferlow
