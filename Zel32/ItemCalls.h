// The item query shapes: like the call template they test the session, send their keys and
// read the status, but they send no record and read an item (its packed form) out of the
// reply into the caller's item: an ItemRecordV14 in a 14000 session, an ItemRecord in every
// other one.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "Zel32/CallTemplate.h"

namespace zel {

// Sends the leads; on status 0 reads the reply's item under `param` into `item`. 32105
// without a session, then 32258 for a null item or a null key, both with nothing sent.
int32_t CallForItemWith(SessionContext* context, std::initializer_list<Lead> leads, void* item,
                        int32_t param, const char* requestName);

inline int32_t CallForItem(SessionContext* c, void* item, int32_t param, const char* name) {
    return CallForItemWith(c, {}, item, param, name);
}

inline int32_t CallIdForItem(SessionContext* c, int32_t id, int32_t idParam, void* item,
                             int32_t param, const char* name) {
    return CallForItemWith(c, {IntKey(idParam, id)}, item, param, name);
}

inline int32_t CallNameForItem(SessionContext* c, const char* text, int32_t textParam, void* item,
                               int32_t param, const char* name) {
    return CallForItemWith(c, {TextKey(textParam, text)}, item, param, name);
}

inline int32_t CallNameNameForItem(SessionContext* c, const char* text1, int32_t param1,
                                   const char* text2, int32_t param2, void* item, int32_t param,
                                   const char* name) {
    return CallForItemWith(c, {TextKey(param1, text1), TextKey(param2, text2)}, item, param, name);
}

}  // namespace zel
