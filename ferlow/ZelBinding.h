// The program's binding of the library: loaded by file name at the first call of any export,
// each export looked up by its name at its own first call and kept for later calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "zel32.h"

namespace ferlow {

// The exports the program calls: X(name, parameter list, argument list).
#define FERLOW_EXPORTS(X)                                                                    \
    X(TOpenDesign, (int32_t mode, int32_t version, const char* kind, SessionContext* session), \
      (mode, version, kind, session))                                                        \
    X(TCloseDesign, (SessionContext * session, const char* name), (session, name))           \
    X(TGetPadStyle, (SessionContext * session, int32_t styleId, PadViaStyleRecord* style),    \
      (session, styleId, style))                                                             \
    X(TGetViaStyle, (SessionContext * session, int32_t styleId, PadViaStyleRecord* style),    \
      (session, styleId, style))                                                             \
    X(TGetFirstNet, (SessionContext * session, NetRecord* net), (session, net))              \
    X(TGetNextNet, (SessionContext * session, NetRecord* net), (session, net))               \
    X(TGetFirstLayer, (SessionContext * session, LayerRecord* layer), (session, layer))      \
    X(TGetNextLayer, (SessionContext * session, LayerRecord* layer), (session, layer))       \
    X(TGetFirstLayerItem, (SessionContext * session, int32_t layerId, ItemRecord* item),      \
      (session, layerId, item))                                                              \
    X(TGetNextLayerItem, (SessionContext * session, ItemRecord* item), (session, item))      \
    X(TGetPadShapeByLayer,                                                                   \
      (SessionContext * session, int32_t styleId, int32_t layerId, PadViaShapeRecord* shape), \
      (session, styleId, layerId, shape))                                                    \
    X(TGetViaShapeByLayer,                                                                   \
      (SessionContext * session, int32_t styleId, int32_t layerId, PadViaShapeRecord* shape), \
      (session, styleId, layerId, shape))                                                    \
    X(TPlacePad, (SessionContext * session, PadRecord* pad), (session, pad))                 \
    X(TDeleteVia, (SessionContext * session, ViaRecord* via), (session, via))                \
    X(TAddNetNode, (SessionContext * session, int32_t netId, ItemRecord* item),               \
      (session, netId, item))

// The type through which an export of the parameter list is called.
#define FERLOW_BOUND_TYPE(params) int32_t(ZEL_CALL*) params

// The binding is checked against the public prototypes at compile time: under stdcall a call
// through a signature that differs from the export's corrupts the caller's stack. A bound
// signature matches when its return type, calling convention and parameters are the
// prototype's, except that a record the prototype takes in several layouts (void*) is bound
// as a pointer to its current layout.
namespace binding_check {

template <typename Bound, typename Prototype>
struct PassesAs : std::is_same<Bound, Prototype> {};
template <typename T>
struct PassesAs<T*, void*> : std::bool_constant<std::is_object_v<T> && !std::is_const_v<T>> {};
template <typename T>
struct PassesAs<const T*, const void*> : std::is_object<T> {};

template <typename... T>
struct List {};
template <typename Bound, typename Prototype>
struct AllPass : std::false_type {};  // parameter counts differ
template <>
struct AllPass<List<>, List<>> : std::true_type {};
template <typename B, typename... Bs, typename P, typename... Ps>
struct AllPass<List<B, Bs...>, List<P, Ps...>>
    : std::bool_constant<PassesAs<B, P>::value && AllPass<List<Bs...>, List<Ps...>>::value> {};

template <typename Bound, typename Prototype>
struct Matches : std::false_type {};
template <typename... Bs, typename... Ps>
struct Matches<int32_t(ZEL_CALL*)(Bs...), int32_t(ZEL_CALL*)(Ps...)>
    : AllPass<List<Bs...>, List<Ps...>> {};

#define FERLOW_CHECK_EXPORT(name, params, args)                                  \
    static_assert(Matches<FERLOW_BOUND_TYPE(params), decltype(&::name)>::value,  \
                  "the binding of " #name " differs from its prototype in zel32/exports.h");
FERLOW_EXPORTS(FERLOW_CHECK_EXPORT)
#undef FERLOW_CHECK_EXPORT

}  // namespace binding_check

// How a library is found: the system's loader, or a test's stand-in.
class LibraryLoader {
public:
    virtual ~LibraryLoader() = default;
    // Null when the library cannot be loaded.
    virtual void* Open(const char* fileName) = 0;
    // Null when the library has no export of that name.
    virtual void* Find(void* library, const char* name) = 0;
};

// LoadLibraryA and GetProcAddress on Windows, dlopen and dlsym elsewhere. A null file name
// binds the running program itself (its exported symbols).
LibraryLoader& SystemLoader();

// File name under which the program loads the library.
#ifdef _WIN32
inline constexpr const char* kLibraryFileName = "zel32.dll";
#else
inline constexpr const char* kLibraryFileName = "libzel32.so";
#endif

class ZelBinding {
public:
    // Called with a message naming the missing file or entry point; must not return.
    using MissingHandler = std::function<void(const std::string& message)>;

    // A null file name binds the running program itself.
    ZelBinding(LibraryLoader& loader, const char* fileName);

    void SetMissingHandler(MissingHandler handler) { missing_ = std::move(handler); }
    // True when the export can be called: the library loads and has it. Never fatal.
    bool Available(const char* name);

#define FERLOW_DECLARE_EXPORT(name, params, args) int32_t name params;
    FERLOW_EXPORTS(FERLOW_DECLARE_EXPORT)
#undef FERLOW_DECLARE_EXPORT

private:
    enum Export : size_t {
#define FERLOW_EXPORT_INDEX(name, params, args) k##name,
        FERLOW_EXPORTS(FERLOW_EXPORT_INDEX)
#undef FERLOW_EXPORT_INDEX
        kExportCount
    };

    // Loads the library if that has not been tried yet; null when it cannot be loaded.
    void* Library();
    // The export's address, looked up at its first use; reports a missing one as fatal.
    void* Entry(Export which);
    [[noreturn]] void Missing(const std::string& message);

    LibraryLoader& loader_;
    std::string fileName_;
    bool self_;
    void* library_ = nullptr;
    void* entries_[kExportCount] = {};
    MissingHandler missing_;
};

}  // namespace ferlow
