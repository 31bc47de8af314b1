// Installs an assertion report that records (source, line) pairs for the life of the object.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/ReportAssertion.h"

namespace zel::testing {

class AssertionCapture {
public:
    AssertionCapture() {
        reports().clear();
        previous_ = SetAssertionReport(&Record);
    }
    ~AssertionCapture() { SetAssertionReport(previous_); }
    AssertionCapture(const AssertionCapture&) = delete;
    AssertionCapture& operator=(const AssertionCapture&) = delete;

    const std::vector<std::pair<std::string, int>>& all() const { return reports(); }
    size_t count() const { return reports().size(); }
    // Number of reports made under the source name.
    size_t count(const std::string& source) const {
        size_t n = 0;
        for (const auto& r : reports()) n += r.first == source;
        return n;
    }
    void clear() { reports().clear(); }

private:
    static std::vector<std::pair<std::string, int>>& reports() {
        static std::vector<std::pair<std::string, int>> all;
        return all;
    }
    static void Record(const char* text, const char* source, int line) {
        if (std::string(text) == kAssertionText) reports().emplace_back(source, line);
    }

    AssertionReport previous_;
};

}  // namespace zel::testing
