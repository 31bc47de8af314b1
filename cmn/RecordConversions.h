// Conversions between the version-14000 layouts of six records and their current layouts.
// A FromV14 conversion fills a current-layout record from a caller's older one before it is
// sent; a ToV14 conversion fills the caller's older record from a current one of a reply.
// Texts move with the bounded copy of TextCopy.h, and the target is always written whole:
// fields only the current layout has are 0 and new texts empty, except where noted.
// Source and target must be distinct records; an overlap is reported (CmnZelUtils) and the
// target is still converted from the source as it stood before the call.
#pragma once

#include "zel32/records.h"

namespace zel {

// The older point's two words at 292 are not sent; the current word at 312 becomes -1.
// PointToV14 sets the older point's two words at 292 to -1.
void PointFromV14(const PointRecordV14& src, PointRecord& dst);
void PointToV14(const PointRecord& src, PointRecordV14& dst);

// The current diagram's word at 552 becomes 25400.
void DiagramFromV14(const DiagramRecordV14& src, DiagramRecord& dst);
void DiagramToV14(const DiagramRecord& src, DiagramRecordV14& dst);

void PadViaShapeFromV14(const PadViaShapeRecordV14& src, PadViaShapeRecord& dst);
void PadViaShapeToV14(const PadViaShapeRecord& src, PadViaShapeRecordV14& dst);

// The 52 bytes after the seven texts sit at 700 in the older layout and at 800 in the current.
void DesignInfoFromV14(const DesignInfoRecordV14& src, DesignInfoRecord& dst);
void DesignInfoToV14(const DesignInfoRecord& src, DesignInfoRecordV14& dst);

void PadFromV14(const PadRecordV14& src, PadRecord& dst);
void PadToV14(const PadRecord& src, PadRecordV14& dst);

void PinFromV14(const PinRecordV14& src, PinRecord& dst);
void PinToV14(const PinRecord& src, PinRecordV14& dst);

}  // namespace zel
