// The native session tests' names for the one session fixture (testing/ProtocolFixture.h),
// and the byte helpers they share.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Zel32/ZelDll.h"
#include "Zel32/os/InProcessPlatform.h"
#include "testing/ProtocolFixture.h"
#include "zel32/exports.h"
#include "zel32/params.h"
#include "zel32/status.h"

namespace zel {

namespace inproc = os::inproc;
using testing::InProcessHostWindow;
using testing::RecordedRequest;
using testing::Reply;
using testing::StandInHost;

using SessionTest = testing::SessionFixture;

// Every word of an ended session's context is 0 but `reserved`.
inline void ExpectEnded(const SessionContext& context, int32_t reserved) {
    SessionContext ended{};
    ended.reserved = reserved;
    EXPECT_EQ(std::memcmp(&context, &ended, sizeof context), 0);
}

inline std::vector<uint8_t> Bytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    return {bytes, bytes + size};
}

inline std::vector<uint8_t> Int32(int32_t value) { return Bytes(&value, 4); }

inline std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace zel
