// The steps shared by every item export that acts on the one object an item holds (delete,
// modify, highlight, unhighlight, move, flip, rotate): the member that the type code selects
// goes out as the object's own export sends it, under that export's request name.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "Zel32/CallTemplate.h"
#include "cmn/ItemKinds.h"

namespace zel {

inline bool IsV14(const SessionContext* context) {
    return context != nullptr && context->version == InterfaceV14;
}

// A null item, after the session test.
inline int32_t NullItemStatus(const SessionContext* context) {
    return HasSession(context) ? StatusInternalParameterError : StatusNoConnection;
}

// A null item gives 32105 without a session and 32258 with one. A type code that
// `takes(kind, code, v14)` refuses gives 32172 before any other test. Otherwise the result of
// `send(member, size, param, requestName)` for the member in the session's layout (14000: the
// ItemRecordV14; every other version, 15000 included: the current layout, as the item readers
// fill it) with its size there, the kind's parameter identifier, and the request name
// "ZEL_" + exportPrefix + the kind's object word; the host's 32121 becomes 32172.
template <class Takes, class Send>
int32_t CallItemMember(SessionContext* context, void* item, const char* exportPrefix,
                       Takes takes, Send send) {
    if (item == nullptr) return NullItemStatus(context);
    int32_t code;
    std::memcpy(&code, item, sizeof code);
    const bool v14 = IsV14(context);
    const ItemKind* kind = FindItemKind(code);
    if (kind == nullptr || !takes(*kind, code, v14)) return StatusInvalidItemType;

    const ItemMemberSpan& span = v14 ? kind->v14 : kind->current;
    const std::string requestName = std::string("ZEL_") + exportPrefix + kind->object;
    const int32_t status = send(static_cast<uint8_t*>(item) + span.offset,
                                static_cast<int32_t>(span.size), kind->param, requestName.c_str());
    return status == StatusIllegalOperation ? StatusInvalidItemType : status;
}

// Whether a kind's row names `code` among the codes its item exports take.
inline bool TakesCode(const ItemKind& kind, int32_t code) {
    return kind.actionCodes.Contains(code);
}

}  // namespace zel
