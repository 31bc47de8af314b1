/*
 * Keeps settings in a map in memory under keys built from application, section and key, and counts
 * every Save so tests can check the writes.
 */
#include "ferlow/Settings.h"

namespace ferlow {
namespace {

std::string Path(const std::string& application, const std::string& section,
                 const std::string& key) {
    // For example "Ferlow\SETTINGS\CheckExist".
    return application + "\\" + section + "\\" + key;
}

}  // namespace

std::string MemorySettings::Get(const std::string& application, const std::string& section,
                                const std::string& key, const std::string& fallback) {
    const auto found = values.find(Path(application, section, key));
    return found == values.end() ? fallback : found->second;
}

void MemorySettings::Save(const std::string& application, const std::string& section,
                          const std::string& key, const std::string& value) {
    values[Path(application, section, key)] = value;
    // Counts every call, including one that rewrites an unchanged value.
    ++saves;
}

}  // namespace ferlow
