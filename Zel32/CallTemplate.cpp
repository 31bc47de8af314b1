/*
 * Implements the generic call: CallRecordWith checks the session and the leads, adds the leads and
 * then the record to a request, and Exchange runs the transport and reads the status. In a 14000
 * session, records under the six identifiers of a function-pointer table are converted into a
 * stack scratch union before sending and converted back after a successful reply.
 * CallClassPairWith and CallName are thin shapes over CallRecordWith.
 */
#include "Zel32/CallTemplate.h"

#include "Zel32/ZelDll.h"
#include "cmn/RecordConversions.h"

namespace zel {
namespace {

// A version-14000 record that travels in the current layout: its sizes and its two
// conversions, over untyped pointers.
struct Conversion {
    int32_t param;
    // sizeof the current type: both the bytes sent and the only reply length that is converted
    // back.
    int32_t sentSize;
    void (*from)(const void* old, void* sent);
    // from fills the current-layout scratch from the caller's old record; to writes the reply's
    // record back into the old one.
    void (*to)(const void* sent, void* old);
};

template <typename Old, typename New, void (*From)(const Old&, New&), void (*To)(const New&, Old&)>
constexpr Conversion Convert(int32_t param) {
    // The lambdas capture nothing, so they convert to plain function pointers and the table can be
    // constexpr.
    return {param, static_cast<int32_t>(sizeof(New)),
            [](const void* old, void* sent) {
                From(*static_cast<const Old*>(old), *static_cast<New*>(sent));
            },
            [](const void* sent, void* old) {
                To(*static_cast<const New*>(sent), *static_cast<Old*>(old));
            }};
}

constexpr Conversion kConversions[] = {
    Convert<DiagramRecordV14, DiagramRecord, DiagramFromV14, DiagramToV14>(ParamDiagram),
    Convert<DesignInfoRecordV14, DesignInfoRecord, DesignInfoFromV14, DesignInfoToV14>(
        ParamDesignInfo),
    Convert<PadRecordV14, PadRecord, PadFromV14, PadToV14>(ParamPad),
    Convert<PadViaShapeRecordV14, PadViaShapeRecord, PadViaShapeFromV14, PadViaShapeToV14>(
        ParamPadViaShape),
    Convert<PinRecordV14, PinRecord, PinFromV14, PinToV14>(ParamPin),
    Convert<PointRecordV14, PointRecord, PointFromV14, PointToV14>(ParamPoint),
};

// Room for the largest record that a conversion sends.
union Scratch {
    // Every New type of kConversions must be a member here, or from could write past the scratch.
    DiagramRecord diagram;
    DesignInfoRecord designInfo;
    PadRecord pad;
    PadViaShapeRecord shape;
    PinRecord pin;
    PointRecord point;
};

// Decided by the session's version and the record's identifier alone.
const Conversion* ConversionFor(const SessionContext* context, int32_t param) {
    // Any session other than 14000 sends every record as given, V15 records included.
    if (context->version != InterfaceV14) return nullptr;
    for (const Conversion& c : kConversions) {
        if (c.param == param) return &c;
    }
    return nullptr;
}

}  // namespace

bool LeadsPresent(std::initializer_list<Lead> leads) {
    for (const Lead& lead : leads) {
        if (lead.data == nullptr) return false;
    }
    return true;
}

void AddLeads(ParameterBlock& request, std::initializer_list<Lead> leads) {
    for (const Lead& lead : leads) request.Add(lead.param, lead.data, lead.length);
}

int32_t Exchange(SessionContext* context, const char* requestName, const ParameterBlock& request,
                 ParameterBlock& reply, StatusRule rule) {
    if (!Transact(context, requestName, request, reply)) return StatusFatalError;
    // The preset is the result whenever Get does not fill status; the class-pair rule then turns a
    // missing status (Get returning 1) into StatusInternalParameterError and keeps
    // StatusClientError otherwise.
    int32_t status = rule == StatusRule::ClassPair ? StatusClientError : StatusInternalParameterError;
    const int32_t missing = reply.Get(ParamStatus, &status, sizeof status);
    if (rule == StatusRule::ClassPair && missing == 1) status = StatusInternalParameterError;
    return status;
}

int32_t CallRecordWith(SessionContext* context, std::initializer_list<Lead> leads, void* record,
                       int32_t recordSize, int32_t param, const char* requestName,
                       StatusRule rule) {
    if (!HasSession(context)) return StatusNoConnection;
    // The record test applies only when a record is sent, so CallName's null record with size 0
    // passes.
    if (!LeadsPresent(leads) || (recordSize > 0 && record == nullptr)) {
        return StatusInternalParameterError;
    }
    ParameterBlock request;
    ParameterBlock reply;
    AddLeads(request, leads);

    // The version is read here, before the transport: a 32102 reply empties the context.
    const Conversion* conversion = recordSize > 0 ? ConversionFor(context, param) : nullptr;
    Scratch scratch;
    if (conversion) {
        conversion->from(record, &scratch);
        request.Add(param, &scratch, conversion->sentSize);
    } else if (recordSize > 0) {
        request.Add(param, record, recordSize);
    }

    const int32_t status = Exchange(context, requestName, request, reply, rule);
    // On failure, or with no record, the caller's record is left untouched.
    if (status != StatusOk || recordSize == 0) return status;

    // Only the record is read back; a value of another length leaves it as it was.
    if (conversion) {
        if (reply.Get(param, &scratch, conversion->sentSize) == 1) return StatusInternalParameterError;
        if (reply.GetLength(param) == conversion->sentSize) conversion->to(&scratch, record);
    } else if (reply.Get(param, record, recordSize) == 1) {
        return StatusInternalParameterError;
    }
    return StatusOk;
}

int32_t CallClassPairWith(SessionContext* c, int32_t firstClassId, int32_t secondClassId,
                          void* record, int32_t recordSize, int32_t param, const char* name) {
    // Tested before the session, so a zero id yields StatusInvalidClassToClassId even with a null
    // context.
    if (firstClassId < 1 || secondClassId < 1) return StatusInvalidClassToClassId;
    return CallRecordWith(c,
                          {IntKey(ParamFirstClassId, firstClassId),
                           IntKey(ParamSecondClassId, secondClassId)},
                          record, recordSize, param, name, StatusRule::ClassPair);
}

int32_t CallName(SessionContext* c, const char* text, int32_t textParam, const char* name) {
    // With size 0, param 0 is never sent nor looked up in the conversion table.
    return CallRecordWith(c, {TextKey(textParam, text)}, nullptr, 0, 0, name);
}

}  // namespace zel
