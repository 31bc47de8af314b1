// Report of a failed internal check. The check's operation goes on after the report.
#pragma once

namespace zel {

// Source names under which the library's checks are reported.
inline constexpr const char* kSourceParameterBlock = "ParameterBlock";
inline constexpr const char* kSourceCmnZelUtils = "CmnZelUtils";
inline constexpr const char* kSourceZelDll = "ZelDll";

// The text handed to every report.
inline constexpr const char* kAssertionText = "ORVEL Assertion Failed";

using AssertionReport = void (*)(const char* text, const char* source, int line);

// Hands kAssertionText, the source name and the line to the installed report and returns.
void ReportAssertion(const char* source, int line);

// Installs a report (null restores the default, which writes to standard error and, on
// Windows, to the debugger output). Returns the report that was installed before.
AssertionReport SetAssertionReport(AssertionReport report);

}  // namespace zel

// Reports a failed check under `source` at the current line; evaluates to the condition.
#define ZEL_CHECK(cond, source) \
    ((cond) ? true : (::zel::ReportAssertion((source), __LINE__), false))
