// Allocation discipline of one call: a call whose record is 1024 bytes or smaller makes no heap
// allocation in the library, and every call frees what it allocated. The test binary replaces
// the allocator with a counting one; the host's window procedure pauses the count, so only the
// library's part (from the export's entry to the host and back) is counted.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "Zel32/os/InProcessPlatform.h"
#include "testing/CannedReplyHost.h"
#include "testing/ProtocolFixture.h"
#include "zel32.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZEL_COUNT_MALLOC 0  // the sanitizer owns malloc; count operator new alone
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEL_COUNT_MALLOC 0
#endif
#endif
#ifndef ZEL_COUNT_MALLOC
#define ZEL_COUNT_MALLOC 1
#endif

namespace {

thread_local bool t_counting = false;
std::atomic<long> g_allocations{0};
std::atomic<long> g_frees{0};

void CountAllocation(void* p) {
    if (p && t_counting) ++g_allocations;
}
void CountFree(void* p) {
    if (p && t_counting) ++g_frees;
}

}  // namespace

#if ZEL_COUNT_MALLOC
// The malloc family over glibc's own entry points; operator new and delete reach these too.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);

void* malloc(size_t size) {
    void* p = __libc_malloc(size);
    CountAllocation(p);
    return p;
}
void* calloc(size_t n, size_t size) {
    void* p = __libc_calloc(n, size);
    CountAllocation(p);
    return p;
}
void* realloc(void* old, size_t size) {
    void* p = __libc_realloc(old, size);
    if (p != old) {
        CountFree(old);
        CountAllocation(p);
    }
    return p;
}
void free(void* p) {
    CountFree(p);
    __libc_free(p);
}
void* memalign(size_t alignment, size_t size) {
    void* p = __libc_memalign(alignment, size);
    CountAllocation(p);
    return p;
}
void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }
int posix_memalign(void** out, size_t alignment, size_t size) {
    void* p = memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}
#else
void* operator new(size_t size) {
    if (void* p = std::malloc(size ? size : 1)) {
        CountAllocation(p);
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* p) noexcept {
    CountFree(p);
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, size_t) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }
#endif

namespace zel {
namespace {

using testing::CannedReplyHost;

// Counts on the calling thread for the life of the object.
struct Counted {
    long allocations = 0;
    long frees = 0;
    template <typename F>
    explicit Counted(F&& f) {
        const long a = g_allocations, fr = g_frees;
        t_counting = true;
        f();
        t_counting = false;
        allocations = g_allocations - a;
        frees = g_frees - fr;
    }
};

void PauseInHost(bool entering) { t_counting = !entering; }

class AllocationTest : public testing::SessionFixture {
protected:
    void SetUp() override {
        // A tool that brings its own allocator (valgrind) takes the counting one's place.
        void* (*volatile allocate)(size_t) = &::operator new;
        const Counted probe([&] { ::operator delete(allocate(16)); });
        if (probe.allocations != 1 || probe.frees != 1)
            GTEST_SKIP() << "the allocator is not the counting one (running under valgrind?)";
        // The in-process platform keeps a message queue per thread; make this thread's now.
        os::inproc::PendingMessageCount();
        canned_.SetHook(&PauseInHost);
    }
    void TearDown() override {
        canned_.ClearReply();
        for (SessionContext* c : {&v14_, &v16_})
            if (c->sessionId != 0) TCloseDesign(c, nullptr);
        SessionFixture::TearDown();
    }
    SessionContext* Session(int32_t version) {
        SessionContext& c = version == InterfaceV14 ? v14_ : v16_;
        if (c.sessionId == 0) {
            canned_.ClearReply();
            EXPECT_EQ(TOpenDesign(0, version, "pcb", &c), StatusOk);
        }
        return &c;
    }

    // The fixture's own host stays without a window: this one answers.
    CannedReplyHost canned_;
    SessionContext& v14_ = NewContext();
    SessionContext& v16_ = NewContext();
};

// The host's reply: the status and `count` values of `size` bytes under `param`.
void SetReply(CannedReplyHost& host, int32_t status, int32_t param, int32_t size, int count) {
    ParameterBlock block;
    block.Add(ParamStatus, &status, 4);
    const std::vector<uint8_t> value(static_cast<size_t>(size), 0x3C);
    for (int i = 0; i < count; ++i) block.Add(param, value.data(), size);
    host.SetReply(block);
}

struct Case {
    const char* what;
    int32_t version;
    int32_t replyParam;   // the record the host sends back
    int32_t replySize;
    int replyCount;       // how many values under replyParam (six and more overflow)
    int32_t status;       // the host's status
    bool heapAllowed;     // a record above 1024 bytes, or an overflowing reply
    std::function<int32_t(SessionContext*)> call;
    int32_t expected;
};

TEST_F(AllocationTest, CallsAllocateNothingUpTo1024BytesAndFreeWhatTheyAllocate) {
    static NetRecord net;
    static PadRecord pad;
    static PadRecordV14 padV14;
    static ComponentRecord component;
    static LayerRecord layer;
    static AttributeRecord attribute;
    const Case cases[] = {
        {"TGetNextNet", InterfaceV16, ParamNet, sizeof net, 1, StatusOk, false,
         [](SessionContext* c) { return TGetNextNet(c, &net); }, StatusOk},
        {"TPlacePad, 484 bytes", InterfaceV16, ParamPad, sizeof pad, 1, StatusOk, false,
         [](SessionContext* c) { return TPlacePad(c, &pad); }, StatusOk},
        {"TPlacePad, version 14000 converted", InterfaceV14, ParamPad, sizeof pad, 1, StatusOk, false,
         [](SessionContext* c) { return TPlacePad(c, &padV14); }, StatusOk},
        {"TGetNextComponent, 932 bytes", InterfaceV16, ParamComponent, sizeof component, 1, StatusOk,
         false, [](SessionContext* c) { return TGetNextComponent(c, &component); }, StatusOk},
        {"TGetLayerByName, a string key", InterfaceV16, ParamLayer, sizeof layer, 1, StatusOk, false,
         [](SessionContext* c) { return TGetLayerByName(c, "MULTI", &layer); }, StatusOk},
        {"TSaveDesign, no arguments", InterfaceV16, ParamNet, 0, 0, StatusOk, false,
         [](SessionContext* c) { return TSaveDesign(c); }, StatusOk},
        {"host refuses", InterfaceV16, ParamNet, 0, 0, StatusEndOfNets, false,
         [](SessionContext* c) { return TGetNextNet(c, &net); }, StatusEndOfNets},
        {"record missing from the reply", InterfaceV16, ParamLayer, sizeof layer, 1, StatusOk, false,
         [](SessionContext* c) { return TGetNextNet(c, &net); }, StatusInternalParameterError},
        {"attribute, 1212 bytes on the heap", InterfaceV16, ParamAttribute, sizeof attribute, 1,
         StatusOk, true,
         [](SessionContext* c) { return TModifyAttribute(c, &attribute); },
         StatusOk},
        {"reply of seven values overflows", InterfaceV16, ParamNet, sizeof net, 6, StatusOk, true,
         [](SessionContext* c) { return TGetNextNet(c, &net); }, StatusOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionContext* context = Session(c.version);
        SetReply(canned_, c.status, c.replyParam, c.replySize, c.replyCount);
        int32_t status = -1;
        const Counted counted([&] { status = c.call(context); });
        EXPECT_EQ(status, c.expected);
        if (c.heapAllowed) {
            EXPECT_GT(counted.allocations, 0) << "the case did not take the heap path";
        } else {
            EXPECT_EQ(counted.allocations, 0);
        }
        EXPECT_EQ(counted.frees, counted.allocations);
    }
}

}  // namespace
}  // namespace zel
