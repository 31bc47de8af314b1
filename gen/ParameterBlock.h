// The typed container of one request or one reply: an ordered list of parameters, each an
// identifier with a value of any length, and its wire form:
//   int32 n, then n times { int32 id, int32 length, length bytes }, little-endian, unpadded.
#pragma once

#include <cstdint>
#include <vector>

namespace zel {

// One parameter. A value of up to kInlineSize bytes lives in the inline buffer, a longer one
// in a heap block of exactly its length that the item owns. An empty item has id and length -1.
class ParameterItem {
public:
    static constexpr int32_t kInlineSize = 1024;

    ParameterItem() = default;
    ParameterItem(int32_t id, const void* value, int32_t length);
    ~ParameterItem();
    ParameterItem(const ParameterItem&) = delete;
    ParameterItem& operator=(const ParameterItem&) = delete;

    // Gives the item a new id and a copy of the value.
    void Assign(int32_t id, const void* value, int32_t length);
    // Copies a value in for the id and length set beforehand.
    void CopyIn(const void* value);
    // Releases the heap value, if any; the item keeps its id and length.
    void Release();
    // Releases, then marks the item empty.
    void Destroy();

    int32_t id() const { return id_; }
    int32_t length() const { return length_; }
    const uint8_t* data() const { return data_; }
    bool isInline() const { return inline_; }

private:
    uint8_t buffer_[kInlineSize];
    bool inline_ = false;
    uint8_t* data_ = nullptr;
    int32_t length_ = -1;
    int32_t id_ = -1;
};

// Every block of the library lives on the stack of one call and is never copied.
// Lookups by id find the parameter with the lowest index. Index i below the inline count is
// inline item i; index inlineCount + k is overflow item k. Failed internal checks are
// reported under "ParameterBlock" and the operation goes on; an index out of range gives the
// operation's failure result (2, -1 or no change) and touches nothing.
class ParameterBlock {
public:
    static constexpr int32_t kInlineItems = 5;

    ParameterBlock();
    virtual ~ParameterBlock();
    ParameterBlock(const ParameterBlock&) = delete;
    ParameterBlock& operator=(const ParameterBlock&) = delete;

    // Appends a parameter, copying the value.
    virtual void Add(int32_t id, const void* value, int32_t length);
    // Replaces the parameter at the index.
    virtual void SetAt(int32_t index, int32_t id, const void* value, int32_t length);
    // 1: no parameter has the id. 0 otherwise; the value is copied only when its length is
    // exactly `length`, else the buffer keeps what the caller preset in it.
    virtual int32_t Get(int32_t id, void* buffer, int32_t length) const;
    // 1: missing. 0: *value receives a std::malloc'ed copy that the caller frees with
    // std::free; left as it was for a value of length 0.
    virtual int32_t GetAlloc(int32_t id, void** value) const;
    // 2: the length differs from `length` (nothing written); 0: id and value written.
    virtual int32_t GetAt(int32_t index, int32_t* id, void* buffer, int32_t length) const;
    // Writes the id and, for a length above 0, a std::malloc'ed copy of the value; 0.
    virtual int32_t GetAtAlloc(int32_t index, int32_t* id, void** value) const;
    virtual bool Has(int32_t id) const;
    virtual int32_t GetLength(int32_t id) const;
    virtual int32_t GetLengthAt(int32_t index) const;
    // Index of the first parameter with the id, -1 if none.
    virtual int32_t FindIndex(int32_t id) const;
    virtual int32_t GetIdAt(int32_t index) const;
    // Removes every parameter; the reserved room of the overflow list is kept.
    virtual void Clear();
    // 4 + the sum over all parameters of (8 + length).
    virtual int32_t SerializedSize() const;
    // Writes the wire form. False, with nothing written, for a null or too small buffer.
    virtual bool Serialize(void* buffer, int32_t size) const;
    // Rebuilds the block from a wire form. A stream that ends before its parameters are
    // complete gives false and an empty block; parameters of length 0 are dropped and bytes
    // after the last parameter are ignored.
    virtual bool Deserialize(const void* buffer, int32_t size);

    int32_t Count() const;

private:
    const ParameterItem* ItemAt(int32_t index) const;
    ParameterItem* ItemAt(int32_t index);
    bool CheckIndex(int32_t index) const;
    void CheckExpectedOverflow() const;

    ParameterItem inline_[kInlineItems];
    int32_t inlineCount_ = 0;
    std::vector<ParameterItem*> overflow_;
    int32_t expectedOverflow_ = -1;  // -1: not checked
    int32_t usage_ = 0;              // 0 unrestricted, 1 outgoing, 2 incoming
};

}  // namespace zel
