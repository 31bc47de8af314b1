#include "Zel32/ReportAssertion.h"

#include <gtest/gtest.h>

#include <string>

namespace zel {
namespace {

std::string g_text, g_source;
int g_line = 0;

void Capture(const char* text, const char* source, int line) {
    g_text = text;
    g_source = source;
    g_line = line;
}

TEST(ReportAssertion, HandsTextSourceAndLineToTheReportAndReturns) {
    const AssertionReport before = SetAssertionReport(&Capture);
    const int line = __LINE__ + 1;
    const bool passed = ZEL_CHECK(1 + 1 == 3, kSourceZelDll);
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

}  // namespace
}  // namespace zel
