// The quit message and the transport's pump step: a program that asks to quit and then makes a
// call before it returns to its message loop still finds the quit message, with its exit code.
// Natively over the in-process platform, on Windows with the thread's real queue.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "Zel32/ZelDll.h"
#include "testing/ProtocolFixture.h"

#ifndef _WIN32
#include "Zel32/os/InProcessPlatform.h"
#endif

namespace zel::testing {
namespace {

void PostQuit(int exitCode) {
#ifdef _WIN32
    PostQuitMessage(exitCode);
#else
    os::inproc::PostQuitMessage(exitCode);
#endif
}

// A quit message posted to the thread as an ordinary message.
void PostQuitAsMessage(int exitCode) {
#ifdef _WIN32
    PostThreadMessageA(GetCurrentThreadId(), WM_QUIT, static_cast<WPARAM>(exitCode), 0);
#else
    os::inproc::PostMessage(nullptr, os::inproc::kQuitMessage, static_cast<os::WParam>(exitCode),
                            0);
#endif
}

// What the thread's message loop finds: the quit message's exit code, or nothing.
std::optional<int> TakeQuit() {
#ifdef _WIN32
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return std::nullopt;
    return static_cast<int>(msg.wParam);
#else
    return os::inproc::TakeQuitMessage();
#endif
}

class QuitMessage : public SessionFixture {
protected:
    void SetUp() override { Open(InterfaceV16); }
};

TEST_F(QuitMessage, PostedBeforeACallIsStillThereAfterItWithItsExitCode) {
    const struct {
        const char* what;
        std::function<void(int)> post;
        int exitCode;
        std::function<int32_t(SessionContext*)> call;
        const char* request;
    } cases[] = {
        {"call without arguments", PostQuit, 7,
         [](SessionContext* c) { return CallNoArgs(c, "ZEL_TSaveDesign"); }, "ZEL_TSaveDesign"},
        {"record call", PostQuit, 0,
         [](SessionContext* c) {
             NetRecord net{};
             return TGetFirstNet(c, &net);
         },
         "ZEL_TGetFirstNet"},
        {"posted as a message", PostQuitAsMessage, 7,
         [](SessionContext* c) { return CallNoArgs(c, "ZEL_TSaveDesign"); }, "ZEL_TSaveDesign"},
        {"close", PostQuit, 7, [](SessionContext* c) { return TCloseDesign(c, nullptr); },
         "ZEL_TCloseDesign"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (context_.sessionId == 0) Open(InterfaceV16);
        host_.ClearRecords();
        // Status 0 with a net: an answer that every call of the table takes as success.
        host_.script().Queue(ReplyWith(ParamNet, std::vector<uint8_t>(sizeof(NetRecord))));
        c.post(c.exitCode);
        EXPECT_EQ(c.call(&context_), StatusOk);
        ASSERT_EQ(RequestCount(), 1u);
        EXPECT_EQ(LastRequest().name, c.request);
        EXPECT_EQ(TakeQuit(), std::optional<int>(c.exitCode));
        EXPECT_EQ(TakeQuit(), std::nullopt);
    }
}

}  // namespace
}  // namespace zel::testing
