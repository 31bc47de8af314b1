#include "Zel32/ItemCalls.h"

#include "cmn/ItemWire.h"

namespace zel {

int32_t CallForItemWith(SessionContext* context, std::initializer_list<Lead> leads, void* item,
                        int32_t param, const char* requestName) {
    if (!HasSession(context)) return StatusNoConnection;
    if (item == nullptr || !LeadsPresent(leads)) return StatusInternalParameterError;
    ParameterBlock request;
    ParameterBlock reply;
    AddLeads(request, leads);

    // Read before the transport: a 32102 reply empties the context.
    const bool v14 = context->version == InterfaceV14;
    const int32_t status = Exchange(context, requestName, request, reply);
    if (status != StatusOk) return status;
    if (!v14) return ReadItem(reply, param, *static_cast<ItemRecord*>(item));

    // The 14000 item is written only once the reply's item has been read whole.
    ItemRecord scratch;
    const int32_t read = ReadItem(reply, param, scratch);
    if (read == StatusOk) ItemToV14(&scratch, static_cast<ItemRecordV14*>(item));
    return read;
}

}  // namespace zel
