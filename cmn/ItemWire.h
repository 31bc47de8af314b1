// The item wire form: an item travels under ParamItem as its int32 type code followed by the
// selected member in its current layout. Packing, unpacking, reading an item out of a reply,
// and converting items between the 14000 layout and the current one. Failed checks are
// reported under "CmnZelUtils".
#pragma once

#include <cstdint>
#include <memory>

#include "gen/ParameterBlock.h"
#include "zel32/items.h"

namespace zel {

// The code to store for a received code, or -1 when it names no item. Codes below 0, 10 and
// codes above 75 are reported.
int32_t CanonicalItemType(int32_t received);

// A packed item, allocated by the pack routines and owned by the caller.
using PackedItem = std::unique_ptr<uint8_t[]>;

// Allocates 4 + size bytes, copies the member to byte 4 and sets length; the type word is the
// caller's to write.
void PackMember(PackedItem& buffer, int32_t& length, const void* member, uint32_t size);

template <class Record>
void PackRecord(PackedItem& buffer, int32_t& length, const Record& record) {
    PackMember(buffer, length, &record, sizeof record);
}

inline constexpr auto PackWireRecord = &PackRecord<WireRecord>;
inline constexpr auto PackFieldRecord = &PackRecord<FieldRecord>;
inline constexpr auto PackTableRecord = &PackRecord<TableRecord>;
inline constexpr auto PackMetaFileRecord = &PackRecord<MetaFileRecord>;
inline constexpr auto PackDetailRecord = &PackRecord<DetailRecord>;
inline constexpr auto PackDiagramRecord = &PackRecord<DiagramRecord>;
inline constexpr auto PackRoomRecord = &PackRecord<RoomRecord>;

// Packs the selected member behind the item's own type code (unmapped). False, with nothing
// allocated and both outputs untouched, for a code without a packed form.
bool PackItem(const ItemRecord& item, PackedItem& buffer, int32_t& length);

// Stores a packed item into the member of its stored type. Under 4 bytes nothing is written;
// otherwise the stored code is written to the type word first, also when the unpack then
// fails (no member for the code, or too few bytes). A received 74 ends up as 66.
bool UnpackItem(const void* bytes, int32_t length, ItemRecord& item);

// Unpacks the reply's value under `id` into the item: 0, or StatusInternalParameterError when
// the value is missing or cannot be unpacked.
int32_t ReadItem(const ParameterBlock& reply, int32_t id, ItemRecord& item);

// Copy the type code and convert the member it selects between the layouts. False, with a
// report and no member touched, for a missing record or a code without a 14000 conversion
// (the type word has been copied in that case).
bool ItemFromV14(const ItemRecordV14* from, ItemRecord* to);
bool ItemToV14(const ItemRecord* from, ItemRecordV14* to);

}  // namespace zel
