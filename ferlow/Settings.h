// The per-user settings store, addressed by application, section and key.
#pragma once

#include <map>
#include <string>

namespace ferlow {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored value, or `fallback` when nothing is stored under the key.
    virtual std::string Get(const std::string& application, const std::string& section,
                            const std::string& key, const std::string& fallback) = 0;
    virtual void Save(const std::string& application, const std::string& section,
                      const std::string& key, const std::string& value) = 0;
};

// A store in memory: the native build's store and the tests' one.
class MemorySettings : public SettingsStore {
public:
    std::string Get(const std::string& application, const std::string& section,
                    const std::string& key, const std::string& fallback) override;
    void Save(const std::string& application, const std::string& section,
              const std::string& key, const std::string& value) override;

    // Every value saved, by "application\section\key"; tests read the writes back here.
    std::map<std::string, std::string> values;
    int saves = 0;
};

}  // namespace ferlow
