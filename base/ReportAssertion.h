// Report of a failed internal check. The check's operation goes on after the report. The
// lowest layer: every other one reports through it, and it uses none of them.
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

// Installs a report (null restores the default, which writes its line to standard error and
// to the debug output). Returns the report that was installed before.
AssertionReport SetAssertionReport(AssertionReport report);

using DebugOutput = void (*)(const char* message);

// Installs where the default report writes its line besides standard error; null: nowhere,
// the state until the library installs its platform's debugger output as it is loaded.
void SetDebugOutput(DebugOutput output);

}  // namespace zel

// Reports a failed check under `source` at the current line; evaluates to the condition.
#define ZEL_CHECK(cond, source) \
    ((cond) ? true : (::zel::ReportAssertion((source), __LINE__), false))
