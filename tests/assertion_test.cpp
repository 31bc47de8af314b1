/*
 * Tests the assertion report hook. With a capturing report installed, a failing ZEL_CHECK returns
 * false and hands the report the fixed text, the source name and its own line. The default report
 * writes the text, source and line to standard error. Off Windows, a failed check inside the
 * loaded library also reaches the in-process platform's debugger output, as exactly the line
 * written to standard error.
 */
#include "base/ReportAssertion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifndef _WIN32
#include "Zel32/ZelDll.h"
#include "Zel32/os/InProcessPlatform.h"
#endif

namespace zel {
namespace {

// Set by Capture; the first test reads them after the previous report is back in place.
std::string g_text, g_source;
int g_line = 0;

void Capture(const char* text, const char* source, int line) {
    g_text = text;
    g_source = source;
    g_line = line;
}

TEST(ReportAssertion, HandsTextSourceAndLineToTheReportAndReturns) {
    const AssertionReport before = SetAssertionReport(&Capture);
    // The check sits on the next line, so this is the line the report must receive.
    const int line = __LINE__ + 1;
    const bool passed = ZEL_CHECK(1 + 1 == 3, kSourceZelDll);
    // Restored before the expectations, so a failing EXPECT cannot leave Capture installed for
    // later tests.
    SetAssertionReport(before);
    EXPECT_FALSE(passed);
    EXPECT_EQ(g_text, "ORVEL Assertion Failed");
    EXPECT_EQ(g_source, "ZelDll");
    EXPECT_EQ(g_line, line);
}

TEST(ReportAssertion, DefaultReportWritesToStandardError) {
    ::testing::internal::CaptureStderr();
    ReportAssertion(kSourceCmnZelUtils, 42);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("ORVEL Assertion Failed"), std::string::npos);
    EXPECT_NE(err.find("CmnZelUtils"), std::string::npos);
    EXPECT_NE(err.find("42"), std::string::npos);
}

#ifndef _WIN32
// Once the library is loaded, a report also goes through the platform seam's debugger output:
// the line written to standard error, once.
TEST(ReportAssertion, DefaultReportWritesTheLineToTheDebugOutputOfThePlatform) {
    // Drains output left by earlier tests, so the comparison below sees only this call's.
    os::inproc::TakeDebugOutput();
    ParameterBlock request, reply;
    ::testing::internal::CaptureStderr();
    Transact(nullptr, "", request, reply);  // an empty request name fails one check
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("ORVEL Assertion Failed: ZelDll, line "), std::string::npos);
    EXPECT_EQ(os::inproc::TakeDebugOutput(), std::vector<std::string>{err});
}
#endif

}  // namespace
}  // namespace zel
