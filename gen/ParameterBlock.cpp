/*
 * Implements the parameter container. Each ParameterItem owns one copied value, held either in its
 * fixed inline buffer or in a heap array of exactly its length. A block keeps its first
 * kInlineItems items in an inline array and the rest as heap-allocated items in overflow_. Every
 * access by index goes through ItemAt, which maps a block-wide index onto the two stores.
 * Deserialize rebuilds a block through Add, so received parameters get the same inline and
 * overflow split as added ones. A failed PB_CHECK is reported and execution continues, so each
 * caller also takes its own failing branch.
 */
#include "gen/ParameterBlock.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "base/ReportAssertion.h"

// Callers branch on its result, as in `if (!PB_CHECK(...))`, so it yields the condition's truth.
#define PB_CHECK(cond) ZEL_CHECK(cond, ::zel::kSourceParameterBlock)

namespace zel {
namespace {

// memcpy lets p be unaligned; the four bytes are taken in host byte order.
int32_t ReadInt32(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

uint8_t* WriteInt32(uint8_t* p, int32_t v) {
    std::memcpy(p, &v, sizeof v);
    return p + sizeof v;
}

// std::malloc is used because GetAlloc's callers free the copy with std::free. A null result
// throws rather than returning.
void* HeapCopy(const uint8_t* data, int32_t length) {
    void* copy = std::malloc(static_cast<size_t>(length));
    if (!copy) throw std::bad_alloc();
    std::memcpy(copy, data, static_cast<size_t>(length));
    return copy;
}

}  // namespace

// ---- ParameterItem ----

ParameterItem::ParameterItem(int32_t id, const void* value, int32_t length) {
    Assign(id, value, length);
}

ParameterItem::~ParameterItem() { Destroy(); }

void ParameterItem::Assign(int32_t id, const void* value, int32_t length) {
    // Release comes first, while the old length still decides whether a heap array is owned.
    Release();
    // A negative length is reported and kept as an empty value, so no later copy can go wrong.
    if (!PB_CHECK(length >= 0)) length = 0;
    id_ = id;
    length_ = length;
    // CopyIn calls Release again, which does nothing here because Release already nulled data_.
    CopyIn(value);
}

void ParameterItem::CopyIn(const void* value) {
    Release();
    // An empty value keeps no storage. Marking it inline stops Release from deleting anything.
    if (length_ <= 0) {
        data_ = nullptr;
        inline_ = true;
        return;
    }
    // For example, a length of 1024 uses buffer_, while 1025 allocates 1025 bytes.
    if (length_ <= kInlineSize) {
        data_ = buffer_;
        inline_ = true;
    } else {
        data_ = new uint8_t[static_cast<size_t>(length_)];
        inline_ = false;
    }
    // A null value gives a zero-filled value of the stated length.
    if (value) {
        std::memcpy(data_, value, static_cast<size_t>(length_));
    } else {
        std::memset(data_, 0, static_cast<size_t>(length_));
    }
}

// Only a heap array is freed; buffer_ belongs to the item itself.
void ParameterItem::Release() {
    if (data_ && !inline_) delete[] data_;
    data_ = nullptr;
    inline_ = false;
}

// Ids and lengths of -1 mark the item empty. Clear relies on this for inline slots it leaves
// behind inlineCount_.
void ParameterItem::Destroy() {
    Release();
    length_ = -1;
    id_ = -1;
}

// ---- ParameterBlock ----

ParameterBlock::ParameterBlock() = default;

// Only overflow items are deleted here; inline items clean up in their own destructors.
ParameterBlock::~ParameterBlock() {
    for (ParameterItem* item : overflow_) {
        PB_CHECK(item != nullptr);
        delete item;
    }
}

// For example, seven parameters give inlineCount_ 5 plus 2 overflow entries.
int32_t ParameterBlock::Count() const {
    return inlineCount_ + static_cast<int32_t>(overflow_.size());
}

bool ParameterBlock::CheckIndex(int32_t index) const {
    return PB_CHECK(index >= 0) && PB_CHECK(index < Count());
}

const ParameterItem* ParameterBlock::ItemAt(int32_t index) const {
    if (!CheckIndex(index)) return nullptr;
    // For example, index 6 with inlineCount_ 5 maps to overflow_[1].
    const ParameterItem* item =
        index < inlineCount_ ? &inline_[index] : overflow_[static_cast<size_t>(index - inlineCount_)];
    PB_CHECK(item != nullptr);
    return item;
}

ParameterItem* ParameterBlock::ItemAt(int32_t index) {
    return const_cast<ParameterItem*>(static_cast<const ParameterBlock*>(this)->ItemAt(index));
}

void ParameterBlock::CheckExpectedOverflow() const {
    if (expectedOverflow_ != -1) PB_CHECK(static_cast<int32_t>(overflow_.size()) == expectedOverflow_);
}

void ParameterBlock::Add(int32_t id, const void* value, int32_t length) {
    // Adding is allowed only to blocks marked unrestricted or outgoing.
    PB_CHECK(usage_ == 0 || usage_ == 1);
    PB_CHECK(inlineCount_ <= kInlineItems);
    // Inline slots fill first, so the sixth parameter is the first to go to overflow_.
    if (inlineCount_ < kInlineItems) {
        inline_[inlineCount_].Assign(id, value, length);
        ++inlineCount_;
        return;
    }
    // Room for five overflow addresses is taken with the first one, so that a block of up to
    // five parameters makes no heap allocation.
    if (overflow_.capacity() == 0) overflow_.reserve(kInlineItems);
    // The block owns each overflow item and deletes it in SetAt, Clear and the destructor.
    overflow_.push_back(new ParameterItem(id, value, length));
}

void ParameterBlock::SetAt(int32_t index, int32_t id, const void* value, int32_t length) {
    if (!CheckIndex(index)) return;
    if (index < inlineCount_) {
        inline_[index].Assign(id, value, length);
        return;
    }
    ParameterItem*& slot = overflow_[static_cast<size_t>(index - inlineCount_)];
    PB_CHECK(slot != nullptr);
    // An overflow slot gets a new item object in place of the old one, keeping its position in the
    // index order.
    delete slot;
    slot = new ParameterItem(id, value, length);
}

// The scan runs in index order, so the lowest index wins for a duplicate id. A null overflow entry
// is reported and skipped.
int32_t ParameterBlock::FindIndex(int32_t id) const {
    for (int32_t i = 0; i < inlineCount_; ++i) {
        if (inline_[i].id() == id) return i;
    }
    for (size_t k = 0; k < overflow_.size(); ++k) {
        const ParameterItem* item = overflow_[k];
        if (!PB_CHECK(item != nullptr)) continue;
        if (item->id() == id) return inlineCount_ + static_cast<int32_t>(k);
    }
    return -1;
}

int32_t ParameterBlock::Get(int32_t id, void* buffer, int32_t length) const {
    const int32_t index = FindIndex(id);
    if (index < 0) return 1;
    // Comparing lengths here means GetAt's own mismatch result of 2 is never reached from Get.
    if (GetLengthAt(index) != length) return 0;
    int32_t foundId = -1;
    GetAt(index, &foundId, buffer, length);
    PB_CHECK(foundId == id);
    return 0;
}

int32_t ParameterBlock::GetAlloc(int32_t id, void** value) const {
    const int32_t index = FindIndex(id);
    if (index < 0) return 1;
    int32_t foundId = -1;
    GetAtAlloc(index, &foundId, value);
    PB_CHECK(foundId == id);
    return 0;
}

// Lengths are compared before anything is written, so on a mismatch neither *id nor the buffer
// changes. With length 0 no bytes are copied, so the buffer may be null.
int32_t ParameterBlock::GetAt(int32_t index, int32_t* id, void* buffer, int32_t length) const {
    const ParameterItem* item = ItemAt(index);
    if (!item) return 2;
    if (item->length() != length) return 2;
    *id = item->id();
    if (length > 0) std::memcpy(buffer, item->data(), static_cast<size_t>(length));
    return 0;
}

int32_t ParameterBlock::GetAtAlloc(int32_t index, int32_t* id, void** value) const {
    const ParameterItem* item = ItemAt(index);
    if (!item) return 2;
    *id = item->id();
    // A zero length never reaches HeapCopy. There std::malloc(0) may return null, and HeapCopy
    // would throw on that.
    if (item->length() > 0) *value = HeapCopy(item->data(), item->length());
    return 0;
}

bool ParameterBlock::Has(int32_t id) const { return FindIndex(id) >= 0; }

// A missing id gives -1 through ItemAt, after CheckIndex reports the negative index.
int32_t ParameterBlock::GetLength(int32_t id) const { return GetLengthAt(FindIndex(id)); }

int32_t ParameterBlock::GetLengthAt(int32_t index) const {
    const ParameterItem* item = ItemAt(index);
    return item ? item->length() : -1;
}

int32_t ParameterBlock::GetIdAt(int32_t index) const {
    const ParameterItem* item = ItemAt(index);
    return item ? item->id() : -1;
}

void ParameterBlock::Clear() {
    for (int32_t i = 0; i < inlineCount_; ++i) inline_[i].Destroy();
    // Inline items past the new count are already empty. Overflow items are deleted, while the
    // vector keeps its capacity.
    inlineCount_ = 0;
    for (ParameterItem* item : overflow_) {
        PB_CHECK(item != nullptr);
        delete item;
    }
    overflow_.clear();
}

int32_t ParameterBlock::SerializedSize() const {
    // For example, two parameters of lengths 4 and 10 give 4 + 12 + 18 = 34.
    int32_t size = 4;
    for (int32_t i = 0; i < Count(); ++i) {
        const ParameterItem* item = ItemAt(i);
        if (item) size += 8 + item->length();
    }
    return size;
}

bool ParameterBlock::Serialize(void* buffer, int32_t size) const {
    if (!PB_CHECK(buffer != nullptr)) return false;
    PB_CHECK(usage_ == 0 || usage_ == 1);
    CheckExpectedOverflow();
    // The size is checked before the first byte is written, so a short buffer receives nothing.
    if (!PB_CHECK(SerializedSize() <= size)) return false;
    uint8_t* out = WriteInt32(static_cast<uint8_t*>(buffer), Count());
    for (int32_t i = 0; i < Count(); ++i) {
        const ParameterItem* item = ItemAt(i);
        if (!item) continue;
        PB_CHECK(item->length() >= 0);
        out = WriteInt32(out, item->id());
        out = WriteInt32(out, item->length());
        if (item->length() > 0) {
            std::memcpy(out, item->data(), static_cast<size_t>(item->length()));
            out += item->length();
        }
    }
    return true;
}

bool ParameterBlock::Deserialize(const void* buffer, int32_t size) {
    if (!PB_CHECK(buffer != nullptr)) {
        Clear();
        return false;
    }
    PB_CHECK(usage_ == 0 || usage_ == 2);
    if (!PB_CHECK(size >= 4)) {
        Clear();
        return false;
    }
    Clear();
    const uint8_t* in = static_cast<const uint8_t*>(buffer);
    int32_t left = size - 4;
    const int32_t n = ReadInt32(in);
    in += 4;
    PB_CHECK(n >= 0);
    // The reservation is capped at left / 8, the most headers the remaining bytes could hold. For
    // example, n of 1000000 with 40 bytes left reserves 5, not 999995.
    if (n > kInlineItems) {
        const int32_t fit = left / 8;
        overflow_.reserve(static_cast<size_t>((n - kInlineItems < fit ? n - kInlineItems : fit)));
    }
    for (int32_t i = 0; i < n; ++i) {
        // Every truncation clears the block before returning false, so no partly read block
        // survives.
        if (left < 4) return Clear(), false;
        const int32_t id = ReadInt32(in);
        in += 4;
        left -= 4;
        if (left < 4) return Clear(), false;
        const int32_t length = ReadInt32(in);
        in += 4;
        left -= 4;
        PB_CHECK(length >= 0);
        // Parameters of zero or negative length are skipped without reading value bytes. A stream
        // that announces 3 parameters can therefore yield fewer.
        if (length <= 0) continue;
        // The remaining byte count is checked before Add copies length bytes out of the stream.
        if (left < length) return Clear(), false;
        Add(id, in, length);
        in += length;
        left -= length;
    }
    CheckExpectedOverflow();
    return true;
}

}  // namespace zel
