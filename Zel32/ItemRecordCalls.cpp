/*
 * Sends the member that an item's type code selects, through the record-only shape under the
 * kind's delete or modify request name, and sends a whole item packed after an int key.
 * TDeleteItem and TModifyItem pass a RecordVerb whose member pointer selects the kind's deletes or
 * modifies field, which Takes reads before CallItemMember sends anything. CallIdAndItem converts a
 * 14000 item to the current layout, packs it, and hands the bytes to CallForItemWith, which writes
 * the reply's item back into the same caller's item.
 */
#include "Zel32/ItemRecordCalls.h"

#include <cstring>
#include <string>

#include "Zel32/ItemCalls.h"
#include "Zel32/ItemMember.h"
#include "cmn/ItemKinds.h"
#include "cmn/ItemWire.h"

namespace zel {
namespace {

struct RecordVerb {
    const char* exportPrefix;  // "TDelete": with the kind's object word, the export it acts as
    ItemRecordAccess ItemKind::*access;
};

constexpr RecordVerb kDelete{"TDelete", &ItemKind::deletes};
constexpr RecordVerb kModify{"TModify", &ItemKind::modifies};

bool Takes(const ItemKind& kind, const RecordVerb& verb, int32_t code, bool v14) {
    const ItemRecordAccess access = kind.*verb.access;
    // None refuses the kind in every session and NotV14 only in a 14000 one; past this, the code
    // list alone decides.
    if (access == ItemRecordAccess::None || (v14 && access == ItemRecordAccess::NotV14)) {
        return false;
    }
    return TakesCode(kind, code);
}

// The member alone, as the record-only shape of the kind's own export sends it.
int32_t CallItemRecord(SessionContext* context, void* item, const RecordVerb& verb) {
    return CallItemMember(
        context, item, verb.exportPrefix,
        [&verb](const ItemKind& kind, int32_t code, bool v14) { return Takes(kind, verb, code, v14); },
        [context](void* member, int32_t size, int32_t param, const char* requestName) {
            return CallRecordWith(context, {}, member, size, param, requestName);
        });
}

}  // namespace

int32_t CallIdAndItem(SessionContext* context, int32_t id, int32_t idParam, void* item,
                      int32_t param, const char* requestName) {
    if (item == nullptr) return NullItemStatus(context);
    const bool v14 = IsV14(context);
    ItemRecord converted;
    const ItemRecord* outgoing = static_cast<const ItemRecord*>(item);
    if (v14) {
        if (!ItemFromV14(static_cast<const ItemRecordV14*>(item), &converted)) {
            return StatusInvalidItemType;
        }
        outgoing = &converted;
    }
    PackedItem packed;
    int32_t length = 0;
    // Packing happens before CallForItemWith tests the session, so a kind without a packed form
    // gives 32172 even with no session.
    if (!PackItem(*outgoing, packed, length)) return StatusInvalidItemType;
    // The packed item is the last lead; the reply's item is read like an item query's.
    return CallForItemWith(context, {IntKey(idParam, id), BytesLead(param, packed.get(), length)},
                           item, param, requestName);
}

}  // namespace zel

extern "C" int32_t ZEL_CALL TDeleteItem(SessionContext* context, void* item) {
    return zel::CallItemRecord(context, item, zel::kDelete);
}

extern "C" int32_t ZEL_CALL TModifyItem(SessionContext* context, void* item) {
    return zel::CallItemRecord(context, item, zel::kModify);
}
