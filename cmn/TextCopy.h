// Bounded copy of a fixed-size text field between record layouts.
#pragma once

#include <cstddef>
#include <cstring>

namespace zel {

// Copies at most n bytes of src into dst, stopping after the first NUL, and fills the rest
// of dst's n bytes with NULs. A text that fills all n bytes stays without a terminator, and
// bytes after a NUL in src never reach dst. src and dst must not overlap.
inline void CopyText(char* dst, const char* src, size_t n) {
    const void* nul = std::memchr(src, '\0', n);
    const size_t used = nul ? static_cast<size_t>(static_cast<const char*>(nul) - src) : n;
    std::memcpy(dst, src, used);
    std::memset(dst + used, 0, n - used);
}

// The same for two fields of one size; a size mismatch does not compile.
template <size_t N>
void CopyText(char (&dst)[N], const char (&src)[N]) {
    CopyText(dst, src, N);
}

}  // namespace zel
