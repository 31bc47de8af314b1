// Texts shown for the status codes that the library's exports return.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ferlow {

struct StatusTextEntry {
    int32_t code;
    const char* text;
};

// The text of a status code; "Status: " and the code in decimal for a code without a text.
// The code is looked up as the full 32-bit value, so a code beyond 16 bits never aliases one
// of the table.
std::string StatusText(int32_t code);

// The table behind StatusText, in ascending order of codes.
const StatusTextEntry* StatusTextTable(size_t* count);

}  // namespace ferlow
