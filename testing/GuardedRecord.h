// A caller's record with guard bytes on both sides, to show that a call writes nothing beyond
// the record. The protocol tests, the hostile host's drivers and the fuzz targets all use it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zel::testing {

class GuardedRecord {
public:
    static constexpr size_t kGuard = 64;
    static constexpr uint8_t kGuardByte = 0xE7;

    // Byte i of the record holds fill + i.
    explicit GuardedRecord(size_t size, uint8_t fill = 0x11) : size_(size), bytes_(size + 2 * kGuard, kGuardByte) {
        for (size_t i = 0; i < size; ++i) data()[i] = static_cast<uint8_t>(fill + i);
    }
    explicit GuardedRecord(const std::vector<uint8_t>& contents) : GuardedRecord(contents.size()) {
        std::copy(contents.begin(), contents.end(), data());
    }

    uint8_t* data() { return bytes_.data() + kGuard; }
    const uint8_t* data() const { return bytes_.data() + kGuard; }
    size_t size() const { return size_; }
    std::vector<uint8_t> contents() const { return {data(), data() + size_}; }
    bool guardsIntact() const {
        for (size_t i = 0; i < kGuard; ++i) {
            if (bytes_[i] != kGuardByte || bytes_[kGuard + size_ + i] != kGuardByte) return false;
        }
        return true;
    }

private:
    size_t size_;
    std::vector<uint8_t> bytes_;
};

}  // namespace zel::testing
