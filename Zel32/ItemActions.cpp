// THighlightItem, TUnHighlightItem, TMoveItem, TFlipItem and TRotateItem: the member that the
// item's type code selects, sent exactly as the object's own export sends it.
#include "Zel32/ItemActions.h"

#include "Zel32/ItemMember.h"
#include "zel32.h"

namespace zel {
namespace {

// With the kind's object word, the export the action acts as: "TMove" "Pad".
const char* ExportPrefix(ItemVerb verb) {
    // Each verb maps to the prefix of the object export it imitates; CallItemMember appends it to
    // "ZEL_" and the kind's object word, so Move on a kind whose object word is Pad gives the
    // request name ZEL_TMovePad.
    switch (verb) {
    case ItemVerb::Highlight: return "THighlight";
    case ItemVerb::UnHighlight: return "TUnHighlight";
    case ItemVerb::Move: return "TMove";
    case ItemVerb::Flip: return "TFlip";
    case ItemVerb::Rotate: return "TRotate";
    }
    // Only a verb outside the five named ones reaches this.
    return "";
}

// The action's shape, as the object's own export calls it, over the member of `size` bytes
// (unhighlight is record-only).
int32_t CallAction(SessionContext* context, const ItemAction& action, void* member, int32_t size,
                   int32_t param, const char* requestName) {
    switch (action.verb) {
    case ItemVerb::Highlight:
        return CallHighlightWith(context, action.first, member, size, param, requestName);
    case ItemVerb::UnHighlight:
        // Unhighlight sends no value ahead of the member, so it goes through the record-only shape
        // with an empty lead list and ignores first, second and coordinate.
        return CallRecordWith(context, {}, member, size, param, requestName);
    case ItemVerb::Move:
        return CallMoveWith(context, action.first, action.second, member, size, param,
                            requestName);
    case ItemVerb::Flip:
        return CallFlipWith(context, action.coordinate, member, size, param, requestName);
    case ItemVerb::Rotate:
        return CallRotateWith(context, action.first, action.coordinate, member, size, param,
                              requestName);
    }
    // An unknown verb reports the same status as a refused type code.
    return StatusInvalidItemType;
}

int32_t CallItemAction(SessionContext* context, const ItemAction& action, void* item) {
    return CallItemMember(
        context, item, ExportPrefix(action.verb),
        [&action](const ItemKind& kind, int32_t code, bool) {
            // The kind's actions mask must hold this verb's bit and its code list must hold the
            // code; the v14 flag is not consulted, so unlike delete and modify no action is
            // refused just for a 14000 session.
            return (kind.actions & ActsBy(action.verb)) != 0 && TakesCode(kind, code);
        },
        [context, &action](void* member, int32_t size, int32_t param, const char* requestName) {
            // Both lambdas run inside CallItemMember before it returns, so capturing action by
            // reference stays valid.
            return CallAction(context, action, member, size, param, requestName);
        });
}

}  // namespace
}  // namespace zel

using zel::ItemAction;
using zel::ItemVerb;

extern "C" int32_t ZEL_CALL THighlightItem(SessionContext* context, int32_t value, void* item) {
    return zel::CallItemAction(context, ItemAction{ItemVerb::Highlight, value}, item);
}

extern "C" int32_t ZEL_CALL TUnHighlightItem(SessionContext* context, void* item) {
    return zel::CallItemAction(context, ItemAction{ItemVerb::UnHighlight}, item);
}

extern "C" int32_t ZEL_CALL TMoveItem(SessionContext* context, int32_t x, int32_t y, void* item) {
    return zel::CallItemAction(context, ItemAction{ItemVerb::Move, x, y}, item);
}

extern "C" int32_t ZEL_CALL TFlipItem(SessionContext* context, const Coordinate* coordinate,
                                      void* item) {
    // Flip sends only the coordinate; first and second stay zero and are not sent.
    return zel::CallItemAction(context, ItemAction{ItemVerb::Flip, 0, 0, coordinate}, item);
}

extern "C" int32_t ZEL_CALL TRotateItem(SessionContext* context, int32_t angle,
                                        const Coordinate* coordinate, void* item) {
    return zel::CallItemAction(context, ItemAction{ItemVerb::Rotate, angle, 0, coordinate}, item);
}
