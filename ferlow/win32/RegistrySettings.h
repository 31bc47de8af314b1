// The settings store in the registry: HKEY_CURRENT_USER\Software\<application>\<section>,
// one string value per key.
#pragma once

#include "ferlow/Settings.h"

namespace ferlow {

class RegistrySettings : public SettingsStore {
public:
    std::string Get(const std::string& application, const std::string& section,
                    const std::string& key, const std::string& fallback) override;
    void Save(const std::string& application, const std::string& section,
              const std::string& key, const std::string& value) override;
};

}  // namespace ferlow
