/*
 * Keeps the installed report in an atomic function pointer that ReportAssertion loads once per
 * report and SetAssertionReport swaps, returning the previous one.
 */
#include "Zel32/ReportAssertion.h"

#include <atomic>
#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

namespace zel {
namespace {

void DefaultReport(const char* text, const char* source, int line) {
    std::fprintf(stderr, "%s: %s, line %d\n", text, source, line);
#ifdef _WIN32
    char message[256];
    // snprintf cuts a longer message to the 256-byte buffer.
    std::snprintf(message, sizeof message, "%s: %s, line %d\n", text, source, line);
    OutputDebugStringA(message);
#endif
}

std::atomic<AssertionReport> g_report{DefaultReport};

}  // namespace

void ReportAssertion(const char* source, int line) {
    g_report.load()(kAssertionText, source ? source : "", line);
}

AssertionReport SetAssertionReport(AssertionReport report) {
    return g_report.exchange(report ? report : DefaultReport);
}

}  // namespace zel
