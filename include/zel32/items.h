/* The item record: one design object of any kind, a type code followed by one member record
   per kind of object, and the item type codes. Only the member that the type code selects
   carries the object; the library reads and writes no other member.

   Which layout a caller's item has:
   - ItemRecordV14 in a 14000 session;
   - ItemRecord in every other session, 15000 included (see ItemRecordV15).
   In requests and replies an item travels packed: the type code, then the selected member
   in its current layout. */
#ifndef ZEL32_ITEMS_H
#define ZEL32_ITEMS_H

#include <stdint.h>

#include "records.h"
#include "layout_check.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Item type codes, the int32 at byte 0 of an item. A name stands for every code of its row,
   and each code stays in the item as it was set (a line of type 20 stays 20). */
enum ItemType {
    ItemTypePad = 3,
    ItemTypeVia = 4,
    ItemTypeLine = 5,          /* also 6 and 20 */
    ItemTypeArc = 7,
    ItemTypePoly = 8,          /* also 21, 29 and 51 */
    ItemTypeComponent = 9,
    ItemTypePour = 11,
    ItemTypeText = 13,
    ItemTypeAttribute = 14,
    ItemTypeField = 15,
    ItemTypePoint = 16,        /* also 17, 18, 40, 75 and 901 */
    ItemTypePattern = 19,
    ItemTypePadViaStyle = 24,  /* also 25 */
    ItemTypeTextStyle = 26,
    ItemTypeLayer = 33,
    ItemTypeSymbol = 35,
    ItemTypeNet = 36,
    ItemTypePin = 39,
    ItemTypeWire = 44,
    ItemTypeBus = 45,
    ItemTypePort = 50,
    ItemTypeNetClass = 54,
    ItemTypeTable = 58,
    ItemTypeMetaFile = 59,
    ItemTypeDiagram = 66,      /* a received 74 is a diagram too and is stored as 66 */
    ItemTypeDetail = 67,
    ItemTypeClassToClass = 68,
    ItemTypeRoom = 69,
    ItemTypePadViaShape = 902,
    ItemTypeDesignInfo = 903,
    ItemTypePrintJob = 905
};

/* The layer member of the two older item layouts: the first 144 bytes of a LayerRecord.
   Layer calls themselves take the 148-byte LayerRecord in every version. */
typedef struct ItemLayerRecordV14 {
    int32_t id;          /*   0 */
    char name[100];      /*   4 */
    int32_t kind;        /* 104 */
    int32_t unknown0[9]; /* 108 */
} ItemLayerRecordV14;

/* The current layout, 9700 bytes. `tail` (a CompGraphicRecord) is selected by no type code
   and touched by no routine, nor are `padPinInfo` and `grid`. */
typedef struct ItemRecord {
    int32_t type;                     /*    0; an ItemType code */
    ArcRecord arc;                    /*    4; 7 */
    AttributeRecord attribute;        /*   64; 14 */
    BusRecord bus;                    /* 1276; 45 */
    ClassToClassRecord classToClass;  /* 1412; 68 */
    ComponentRecord component;        /* 1620; 9 */
    PadPinInfoRecord padPinInfo;      /* 2552 */
    DesignInfoRecord designInfo;      /* 2780; 903 */
    DetailRecord detail;              /* 3636; 67 */
    DiagramRecord diagram;            /* 4440; 66, 74 */
    FieldRecord field;                /* 4996; 15 */
    GridRecord grid;                  /* 5296 */
    LayerRecord layer;                /* 5556; 33 */
    LineRecord line;                  /* 5704; 5, 6, 20 */
    MetaFileRecord metaFile;          /* 5764; 59 */
    NetRecord net;                    /* 5796; 36 */
    NetClassRecord netClass;          /* 5912; 54 */
    PadRecord pad;                    /* 6020; 3 */
    PadViaShapeRecord padViaShape;    /* 6504; 902 */
    PadViaStyleRecord padViaStyle;    /* 6548; 24, 25 */
    PatternRecord pattern;            /* 6684; 19 */
    PinRecord pin;                    /* 6800; 39 */
    PointRecord point;                /* 7296; 16, 17, 18, 40, 75, 901 */
    PolyRecord poly;                  /* 7616; 8, 21, 29, 51 */
    PortRecord port;                  /* 7656; 50 */
    PourRecord pour;                  /* 7700; 11 */
    PrintJobRecord printJob;          /* 7760; 905 */
    RoomRecord room;                  /* 8024; 69 */
    SymbolRecord symbol;              /* 8188; 35 */
    TableRecord table;                /* 8644; 58 */
    TextRecord text;                  /* 8956; 13 */
    TextStyleRecord textStyle;        /* 9268; 26 */
    ViaRecord via;                    /* 9492; 4 */
    WireRecord wire;                  /* 9544; 44 */
    CompGraphicRecord tail;           /* 9588 */
} ItemRecord;

/* The layout of 14000 sessions: the same members, each in its 14000 size. It ends with the
   wire member (9232 bytes): the tail of the current layout has no counterpart here. */
typedef struct ItemRecordV14 {
    int32_t type;
    ArcRecordV14 arc;
    AttributeRecord attribute;
    BusRecord bus;
    ClassToClassRecord classToClass;
    ComponentRecord component;
    PadPinInfoRecord padPinInfo;
    DesignInfoRecordV14 designInfo;
    DetailRecord detail;
    DiagramRecordV14 diagram;
    FieldRecord field;
    GridRecord grid;
    ItemLayerRecordV14 layer;
    LineRecordV14 line;
    MetaFileRecord metaFile;
    NetRecord net;
    NetClassRecord netClass;
    PadRecordV14 pad;
    PadViaShapeRecordV14 padViaShape;
    PadViaStyleRecord padViaStyle;
    PatternRecord pattern;
    PinRecordV14 pin;
    PointRecordV14 point;
    PolyRecord poly;
    PortRecord port;
    PourRecordV14 pour;
    PrintJobRecord printJob;
    RoomRecord room;
    SymbolRecord symbol;
    TableRecord table;
    TextRecord text;
    TextStyleRecord textStyle;
    ViaRecordV14 via;
    WireRecord wire;
} ItemRecordV14;

/* The item layout of version 15000 records, declared for callers; it ends with the wire
   member (9548 bytes). The library never reads or writes it: every item operation of a
   15000 session takes and fills an ItemRecord in the current layout, with its offsets and
   the current records, exactly as in a 16000 session. */
typedef struct ItemRecordV15 {
    int32_t type;
    ArcRecordV15 arc;
    AttributeRecord attribute;
    BusRecord bus;
    ClassToClassRecord classToClass;
    ComponentRecord component;
    PadPinInfoRecord padPinInfo;
    DesignInfoRecord designInfo;
    DetailRecord detail;
    DiagramRecord diagram;
    FieldRecord field;
    GridRecord grid;
    ItemLayerRecordV14 layer;
    LineRecordV15 line;
    MetaFileRecord metaFile;
    NetRecord net;
    NetClassRecord netClass;
    PadRecordV15 pad;
    PadViaShapeRecord padViaShape;
    PadViaStyleRecord padViaStyle;
    PatternRecord pattern;
    PinRecord pin;
    PointRecordV15 point;
    PolyRecord poly;
    PortRecord port;
    PourRecordV15 pour;
    PrintJobRecord printJob;
    RoomRecord room;
    SymbolRecord symbol;
    TableRecord table;
    TextRecord text;
    TextStyleRecord textStyle;
    ViaRecordV15 via;
    WireRecord wire;
} ItemRecordV15;

ZEL_ASSERT_SIZE(ItemLayerRecordV14, 144);
ZEL_ASSERT_OFFSET(ItemLayerRecordV14, name, 4);
ZEL_ASSERT_OFFSET(ItemLayerRecordV14, kind, 104);

/* Every member at its offset, in the order of the three layouts. */
#define ZEL_ITEM_OFFSETS(X)                                                  \
    X(type, 0, 0, 0)                                                         \
    X(arc, 4, 4, 4)                                                          \
    X(attribute, 64, 60, 60)                                                 \
    X(bus, 1276, 1272, 1272)                                                 \
    X(classToClass, 1412, 1408, 1408)                                        \
    X(component, 1620, 1616, 1616)                                           \
    X(padPinInfo, 2552, 2548, 2548)                                          \
    X(designInfo, 2780, 2776, 2776)                                          \
    X(detail, 3636, 3528, 3632)                                              \
    X(diagram, 4440, 4332, 4436)                                             \
    X(field, 4996, 4884, 4992)                                               \
    X(grid, 5296, 5184, 5292)                                                \
    X(layer, 5556, 5444, 5552)                                               \
    X(line, 5704, 5588, 5696)                                                \
    X(metaFile, 5764, 5644, 5752)                                            \
    X(net, 5796, 5676, 5784)                                                 \
    X(netClass, 5912, 5792, 5900)                                            \
    X(pad, 6020, 5900, 6008)                                                 \
    X(padViaShape, 6504, 6280, 6488)                                         \
    X(padViaStyle, 6548, 6320, 6532)                                         \
    X(pattern, 6684, 6456, 6668)                                             \
    X(pin, 6800, 6572, 6784)                                                 \
    X(point, 7296, 6968, 7280)                                               \
    X(poly, 7616, 7268, 7584)                                                \
    X(port, 7656, 7308, 7624)                                                \
    X(pour, 7700, 7352, 7668)                                                \
    X(printJob, 7760, 7408, 7724)                                            \
    X(room, 8024, 7672, 7988)                                                \
    X(symbol, 8188, 7836, 8152)                                              \
    X(table, 8644, 8292, 8608)                                               \
    X(text, 8956, 8604, 8920)                                                \
    X(textStyle, 9268, 8916, 9232)                                           \
    X(via, 9492, 9140, 9456)                                                 \
    X(wire, 9544, 9188, 9504)
#define ZEL_ITEM_ASSERT_OFFSETS(member, current, v14, v15)  \
    ZEL_ASSERT_OFFSET(ItemRecord, member, current);         \
    ZEL_ASSERT_OFFSET(ItemRecordV14, member, v14);          \
    ZEL_ASSERT_OFFSET(ItemRecordV15, member, v15);
ZEL_ITEM_OFFSETS(ZEL_ITEM_ASSERT_OFFSETS)
#undef ZEL_ITEM_ASSERT_OFFSETS
#undef ZEL_ITEM_OFFSETS

ZEL_ASSERT_OFFSET(ItemRecord, tail, 9588);
ZEL_ASSERT_SIZE(ItemRecord, 9700);
ZEL_ASSERT_SIZE(ItemRecordV14, 9232);
ZEL_ASSERT_SIZE(ItemRecordV15, 9548);

#include "layout_check_end.h"

#ifdef __cplusplus
}
#endif

#endif
