/*
 * Resolves the library's exports lazily. The first call of an export loads the library if needed,
 * looks the export up by its name in kExportNames, caches the address, and calls through it with
 * the declared signature. A library or entry point that cannot be found goes to the missing
 * handler, and then the program ends.
 */
#include "ferlow/ZelBinding.h"

#include <cstdlib>
#include <utility>

namespace ferlow {
namespace {

// Holds each export's name in FERLOW_EXPORTS order, so an Export value indexes its own name.
const char* const kExportNames[] = {
#define FERLOW_EXPORT_NAME(name, params, args) #name,
    FERLOW_EXPORTS(FERLOW_EXPORT_NAME)
#undef FERLOW_EXPORT_NAME
};

}  // namespace

ZelBinding::ZelBinding(LibraryLoader& loader, const char* fileName)
    : loader_(loader), fileName_(fileName ? fileName : "this program"), self_(!fileName) {}

void* ZelBinding::Library() {
    // Only a successful load is kept; while library_ stays null, every call tries Open again.
    if (!library_) library_ = loader_.Open(self_ ? nullptr : fileName_.c_str());
    return library_;
}

bool ZelBinding::Available(const char* name) {
    void* library = Library();
    return library && loader_.Find(library, name);
}

void* ZelBinding::Entry(Export which) {
    if (entries_[which]) return entries_[which];
    void* library = Library();
    if (!library) Missing("The library \"" + fileName_ + "\" could not be loaded.");
    entries_[which] = loader_.Find(library, kExportNames[which]);
    if (!entries_[which])
        Missing("The entry point \"" + std::string(kExportNames[which]) +
                "\" was not found in \"" + fileName_ + "\".");
    return entries_[which];
}

void ZelBinding::Missing(const std::string& message) {
    if (missing_) missing_(message);
    std::abort();  // the handler ends the program; nothing can go on without the export
}

// Entry never returns null here, because Missing does not return.
#define FERLOW_DEFINE_EXPORT(name, params, args)                   \
    int32_t ZelBinding::name params {                              \
        using Function = FERLOW_BOUND_TYPE(params);                \
        return reinterpret_cast<Function>(Entry(k##name)) args;    \
    }
FERLOW_EXPORTS(FERLOW_DEFINE_EXPORT)
#undef FERLOW_DEFINE_EXPORT

}  // namespace ferlow
