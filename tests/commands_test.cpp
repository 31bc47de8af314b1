// Protocol tests of the component, library and print-job commands: texts at most, status only.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "testing/ProtocolFixture.h"

namespace zel::testing {
namespace {

using Bytes = std::vector<uint8_t>;

// Reads four bytes at offset as an int32 in host byte order; nothing checks that offset + 4 lies
// inside raw, so callers assert the size first.
int32_t ViewInt(const Bytes& raw, size_t offset) {
    int32_t v = 0;
    std::memcpy(&v, raw.data() + offset, 4);
    return v;
}

// Every test here starts with a version 16000 session open on context_.
class Commands : public SessionFixture {
protected:
    void SetUp() override { Open(InterfaceV16); }
};

struct NoArgs {
    const char* name;
    int32_t(ZEL_CALL* call)(SessionContext*);
};

// Exports that take only the session; each row goes through the same request, status and
// no-session checks.
const NoArgs kNoArgs[] = {
    {"TSaveComponent", TSaveComponent},
    {"TCloseComponent", TCloseComponent},
    {"TSaveDesign", TSaveDesign},
    {"TSelectAllPrintJobs", TSelectAllPrintJobs},
    {"TOutputSelectedPrintJobs", TOutputSelectedPrintJobs},
};

TEST_F(Commands, NoArgumentsSendTheEmptyBlock) {
    for (const NoArgs& c : kNoArgs) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("ZEL_") + c.name;
        EXPECT_EQ(c.call(&context_), StatusOk);
        const RecordedRequest& request = LastRequest();
        ExpectRequest(request, {name, {}});
        // The view: L, the name, S and a block of no parameters.
        const size_t block = 4 + name.size() + 1;
        ASSERT_EQ(request.raw.size(), block + 8);
        EXPECT_EQ(ViewInt(request.raw, block), 4);
        EXPECT_EQ(ViewInt(request.raw, block + 4), 0);

        // A host status is passed through unchanged, while a zero-byte reply is reported as
        // StatusInternalParameterError, not success.
        host_.script().Queue(Reply::Status(StatusNoPrintJobsSelected));
        EXPECT_EQ(c.call(&context_), StatusNoPrintJobsSelected);
        host_.script().Queue(RawReply(0));
        EXPECT_EQ(c.call(&context_), StatusInternalParameterError);
    }
    host_.ClearRecords();
    // A copy with session id 0 stands for a closed session; neither it nor a null context may
    // reach the host, which the zero request count after ClearRecords confirms.
    SessionContext closed = context_;
    closed.sessionId = 0;
    for (const NoArgs& c : kNoArgs) {
        EXPECT_EQ(c.call(nullptr), StatusNoConnection);
        EXPECT_EQ(c.call(&closed), StatusNoConnection);
    }
    EXPECT_EQ(RequestCount(), 0u);
}

struct Named {
    const char* name;
    int32_t(ZEL_CALL* call)(SessionContext*, const char*);
    int32_t param;
};

// Exports taking one text, each sent under the parameter id in its row.
const Named kNamed[] = {
    {"TOpenComponent", TOpenComponent, ParamComponentType},
    {"TSelectPrintJob", TSelectPrintJob, ParamPrintJobName},
    {"TDeselectPrintJob", TDeselectPrintJob, ParamPrintJobName},
    {"TOutputPrintJobByName", TOutputPrintJobByName, ParamPrintJobName},
};

TEST_F(Commands, OneTextWithItsNul) {
    for (const Named& c : kNamed) {
        SCOPED_TRACE(c.name);
        // The empty text is sent as well, as a parameter holding only its NUL.
        for (const char* text : {"Gerber Top", ""}) {
            EXPECT_EQ(c.call(&context_, text), StatusOk);
            ExpectRequest(LastRequest(), {std::string("ZEL_") + c.name, {Text(c.param, text)}});
        }
        host_.script().Queue(ReplyWith(ParamPrintJob, Bytes(264), StatusPrintJobNotFound));
        EXPECT_EQ(c.call(&context_, "Drill"), StatusPrintJobNotFound);
        // A reply with answer 0 makes the call return StatusFatalError and may leave the session
        // closed, so it is reopened before the next row.
        host_.script().Queue(Reply::Answer(0));
        EXPECT_EQ(c.call(&context_, "Drill"), StatusFatalError);
        if (context_.sessionId == 0) Open(InterfaceV16);
    }
    host_.ClearRecords();
    for (const Named& c : kNamed) {
        // A null text is refused before any request even in a live session; with a null context as
        // well, the session check answers first with StatusNoConnection.
        EXPECT_EQ(c.call(&context_, nullptr), StatusInternalParameterError);
        EXPECT_EQ(c.call(nullptr, nullptr), StatusNoConnection);
    }
    EXPECT_EQ(RequestCount(), 0u);
}

struct Copy {
    const char* name;
    int32_t(ZEL_CALL* call)(SessionContext*, const char*, const char*, const char*, const char*);
    int32_t sourceName;
    int32_t targetName;
};

// Exports copying one item between libraries; each row gives the parameter ids of the source and
// target names.
const Copy kCopies[] = {
    {"TCopyComponent", TCopyComponent, ParamSourceComponentName, ParamTargetComponentName},
    {"TCopySymbol", TCopySymbol, ParamSourceSymbolName, ParamTargetSymbolName},
    {"TCopyPattern", TCopyPattern, ParamSourcePatternName, ParamTargetPatternName},
};

// The names travel upper-cased (a to z only); the libraries and the caller's texts as they are.
TEST_F(Commands, CopiesSendUpperCaseNamesAndKeepTheCallersTexts) {
    for (const Copy& c : kCopies) {
        SCOPED_TRACE(c.name);
        // The byte 0xE4 lies outside a to z, so it must travel unchanged while the letters around
        // it are upper-cased.
        char source[] = "res_0805-\xe4x";
        char target[] = "abc";
        const char* library = "c:\\lib\\passive.lib";
        for (const Reply& reply : {Reply::Status(StatusOk), Reply::Answer(0)}) {
            host_.script().Queue(reply);
            // Reply::Status(StatusOk) leaves the answer at -1 and the call succeeds;
            // Reply::Answer(0) makes it fail with StatusFatalError.
            const int32_t expected = reply.answer == -1 ? StatusOk : StatusFatalError;
            EXPECT_EQ(c.call(&context_, source, library, target, "new.lib"), expected);
            ExpectRequest(LastRequest(), {std::string("ZEL_") + c.name,
                                          {Text(c.sourceName, "RES_0805-\xe4X"), Text(ParamSourceLibrary, library),
                                           Text(c.targetName, "ABC"), Text(ParamTargetLibrary, "new.lib")}});
            // The upper-casing works on a copy: the caller's own buffers keep their lower-case
            // letters.
            EXPECT_STREQ(source, "res_0805-\xe4x");
            EXPECT_STREQ(target, "abc");
            if (context_.sessionId == 0) Open(InterfaceV16);
        }
        host_.script().Queue(Reply::Status(StatusLibraryReadOnly));
        EXPECT_EQ(c.call(&context_, "a", "b", "c", "d"), StatusLibraryReadOnly) << "literal texts";
    }
}

TEST_F(Commands, CopiesWithoutSessionOrWithANullTextSendNothing) {
    SessionContext closed = context_;
    closed.sessionId = 0;
    for (const Copy& c : kCopies) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(&closed, "a", "b", "c", "d"), StatusNoConnection);
        EXPECT_EQ(c.call(nullptr, nullptr, nullptr, nullptr, nullptr), StatusNoConnection);
        // Each of the four texts is nulled in turn; any one missing fails with
        // StatusInternalParameterError and sends nothing.
        for (int missing = 0; missing < 4; ++missing) {
            const char* texts[4] = {"a", "b", "c", "d"};
            texts[missing] = nullptr;
            EXPECT_EQ(c.call(&context_, texts[0], texts[1], texts[2], texts[3]), StatusInternalParameterError)
                << "text " << missing;
        }
    }
    EXPECT_EQ(RequestCount(), 0u);
}

}  // namespace
}  // namespace zel::testing
