/*
 * Reads and writes string settings in the current user's registry hive, one registry value per
 * key. Get opens the key for querying only and returns the fallback whenever the key or value is
 * missing or the value is not REG_SZ. Save creates any missing keys along the path before writing.
 * Each call opens and closes its own handle, so no state is kept between calls.
 */
#include "ferlow/win32/RegistrySettings.h"

#include <windows.h>

#include <vector>

namespace ferlow {
namespace {

// The path is relative to HKEY_CURRENT_USER; for example, application "App" and section "Window"
// give "Software\App\Window".
std::string KeyPath(const std::string& application, const std::string& section) {
    return "Software\\" + application + "\\" + section;
}

}  // namespace

std::string RegistrySettings::Get(const std::string& application, const std::string& section,
                                  const std::string& key, const std::string& fallback) {
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, KeyPath(application, section).c_str(), 0,
                      KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
        return fallback;
    std::string result = fallback;
    DWORD type = 0, size = 0;
    // This first query passes no buffer and only learns the type and the byte size.
    if (RegQueryValueExA(handle, key.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        type == REG_SZ) {
        // The extra zero byte keeps text.data() terminated even when the stored bytes lack a NUL.
        // For example, "abc" stored without one has size 3, and the buffer of 4 ends in 0.
        std::vector<char> text(size + 1, '\0');
        if (RegQueryValueExA(handle, key.c_str(), nullptr, &type,
                             reinterpret_cast<BYTE*>(text.data()), &size) == ERROR_SUCCESS)
            result = text.data();  // the value may or may not hold its terminating NUL
    }
    RegCloseKey(handle);
    return result;
}

void RegistrySettings::Save(const std::string& application, const std::string& section,
                            const std::string& key, const std::string& value) {
    HKEY handle = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, KeyPath(application, section).c_str(), 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, &handle, nullptr) != ERROR_SUCCESS)
        return;
    // The size counts the terminating NUL, so "abc" writes 4 bytes. The result is not checked, so
    // Save reports nothing back.
    RegSetValueExA(handle, key.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(handle);
}

}  // namespace ferlow
