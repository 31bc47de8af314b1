#include "Zel32/ItemRecordCalls.h"

#include <cstring>
#include <string>

#include "Zel32/ItemCalls.h"
#include "cmn/ItemKinds.h"
#include "cmn/ItemWire.h"

namespace zel {
namespace {

bool IsV14(const SessionContext* context) {
    return context != nullptr && context->version == InterfaceV14;
}

// A null item, after the session test.
int32_t NullItemStatus(const SessionContext* context) {
    return HasSession(context) ? StatusInternalParameterError : StatusNoConnection;
}

struct RecordVerb {
    const char* exportPrefix;  // "TDelete": with the kind's object word, the export it acts as
    ItemRecordAccess ItemKind::*access;
};

constexpr RecordVerb kDelete{"TDelete", &ItemKind::deletes};
constexpr RecordVerb kModify{"TModify", &ItemKind::modifies};

bool Takes(const ItemKind& kind, const RecordVerb& verb, int32_t code, bool v14) {
    const ItemRecordAccess access = kind.*verb.access;
    if (access == ItemRecordAccess::None || (v14 && access == ItemRecordAccess::NotV14)) {
        return false;
    }
    return kind.actionCodes.count == 0 || kind.actionCodes.Contains(code);
}

// 32172 for a code the verb does not take, before any other test; otherwise the member
// through the record instance of its kind, with the host's 32121 turned into 32172.
int32_t CallItemRecord(SessionContext* context, void* item, const RecordVerb& verb) {
    if (item == nullptr) return NullItemStatus(context);
    int32_t code;
    std::memcpy(&code, item, sizeof code);
    const bool v14 = IsV14(context);
    const ItemKind* kind = FindItemKind(code);
    if (kind == nullptr || !Takes(*kind, verb, code, v14)) return StatusInvalidItemType;

    // A 15000 session's item is in the current layout, as the item readers fill it.
    const ItemMemberSpan& span = v14 ? kind->v14 : kind->current;
    const ItemRecordCall call = v14 ? kind->recordV14 : kind->recordCurrent;
    const std::string requestName = std::string("ZEL_") + verb.exportPrefix + kind->object;
    const int32_t status = call(context, static_cast<uint8_t*>(item) + span.offset,
                                kind->param, requestName.c_str());
    return status == StatusIllegalOperation ? StatusInvalidItemType : status;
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
