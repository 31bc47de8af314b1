/*
 * Keeps the installed report and the debug output in atomics, so either can be swapped while other
 * threads report; each report loads the current function once and calls it with the fixed text.
 */
#include "base/ReportAssertion.h"

#include <atomic>
#include <cstdio>

namespace zel {
namespace {

std::atomic<DebugOutput> g_debugOutput{nullptr};

void DefaultReport(const char* text, const char* source, int line) {
    std::fprintf(stderr, "%s: %s, line %d\n", text, source, line);
    if (const DebugOutput output = g_debugOutput.load()) {
        char message[256];
        std::snprintf(message, sizeof message, "%s: %s, line %d\n", text, source, line);
        output(message);
    }
}

std::atomic<AssertionReport> g_report{DefaultReport};

}  // namespace

void ReportAssertion(const char* source, int line) {
    // A null source becomes an empty string, so the report's %s never receives null.
    g_report.load()(kAssertionText, source ? source : "", line);
}

AssertionReport SetAssertionReport(AssertionReport report) {
    return g_report.exchange(report ? report : DefaultReport);
}

void SetDebugOutput(DebugOutput output) { g_debugOutput.store(output); }

}  // namespace zel
