/* Interface records: the fixed layouts in which design objects travel between a caller,
   the library and the host, in every interface version.

   All values are little-endian; every field starts at a multiple of 4 bytes and the fields
   follow each other without gaps. int32 fields are int32_t, areas of unknown inner layout
   are uint8_t blocks, texts are char arrays of their field size: a text shorter than its
   field ends with a NUL, a full one has none, so read every text bounded by its size.

   Current layouts (interface version 16000 and above) carry the suffix Record; the older
   layouts of the few records that have them carry V14 or V15. Fields that the interface
   names carry those names; the others are named by kind and order (unknownN, textN) and
   carried unchanged. Comments give byte offsets. */
#ifndef ZEL32_RECORDS_H
#define ZEL32_RECORDS_H

#include <stdint.h>

#include "layout_check.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Nested records, the same in every interface version ---- */

/* A location, 8 bytes; its inner layout is the host's and the library copies it whole. */
typedef struct Coordinate {
    int32_t words[2];
} Coordinate;

/* 16 bytes carried unchanged. */
typedef struct Block16 {
    int32_t words[4];
} Block16;

/* Inside PadRecord (at 152) and PinRecord (at 168): 228 bytes. */
typedef struct PadPinInfoRecord {
    int32_t unknown0;    /*   0 */
    char text0[100];     /*   4 */
    int32_t unknown1[3]; /* 104; in a PadRecord unknown1[2] lies at 264 */
    char text1[100];     /* 116 */
    int32_t unknown2[3]; /* 216 */
} PadPinInfoRecord;

/* ---- Records with older layouts ---- */

/* ArcRecord (ParamArc), LineRecord (ParamLine), PourRecord (ParamPour): 60 bytes, and 56
   in versions 14000 and 15000, which travel unconverted. */
typedef struct ArcRecord {
    int32_t unknown0[14]; /*  0 */
    int32_t unknown1;     /* 56; current layout only */
} ArcRecord;
typedef struct ArcRecordV14 {
    int32_t unknown0[14];
} ArcRecordV14;
typedef struct ArcRecordV15 {
    uint8_t unknown0[56];
} ArcRecordV15;

typedef struct LineRecord {
    int32_t unknown0[14];
    int32_t unknown1;
} LineRecord;
typedef struct LineRecordV14 {
    int32_t unknown0[14];
} LineRecordV14;
typedef struct LineRecordV15 {
    uint8_t unknown0[56];
} LineRecordV15;

typedef struct PourRecord {
    int32_t unknown0[14];
    int32_t unknown1;
} PourRecord;
typedef struct PourRecordV14 {
    int32_t unknown0[14];
} PourRecordV14;
typedef struct PourRecordV15 {
    uint8_t unknown0[56];
} PourRecordV15;

/* ViaRecord (ParamVia): 52 bytes; 48 in versions 14000 and 15000 (unconverted). */
typedef struct ViaRecord {
    int32_t unknown0;    /*  0 */
    int32_t netId;       /*  4; net of the via, 0: on no net */
    Coordinate location; /*  8 */
    int32_t unknown1;    /* 16 */
    int32_t styleId;     /* 20; PadViaStyleRecord.id of the via's style */
    int32_t unknown2[6]; /* 24 */
    int32_t unknown3;    /* 48; current layout only */
} ViaRecord;
typedef struct ViaRecordV14 {
    int32_t unknown0;
    int32_t netId;
    Coordinate location;
    int32_t unknown1;
    int32_t styleId;
    int32_t unknown2[6];
} ViaRecordV14;
typedef struct ViaRecordV15 {
    uint8_t unknown0[48];
} ViaRecordV15;

/* PadRecord (ParamPad): 484 bytes. PadRecordV14 is its first 380 bytes and is converted;
   PadRecordV15 (480 bytes) travels as it is. */
typedef struct PadRecord {
    int32_t unknown0;             /*   0 */
    char text0[100];              /*   4 */
    int32_t styleId;              /* 104; PadViaStyleRecord.id of the pad's style */
    Coordinate location;          /* 108 */
    int32_t unknown1[4];          /* 116 */
    int32_t netId;                /* 132; net of the pad, 0: on no net */
    Block16 block;                /* 136 */
    PadPinInfoRecord padPinInfo;  /* 152 */
    char text1[100];              /* 380; current layout only */
    int32_t unknown2;             /* 480; current layout only */
} PadRecord;
typedef struct PadRecordV14 {
    int32_t unknown0;
    char text0[100];
    int32_t styleId;
    Coordinate location;
    int32_t unknown1[4];
    int32_t netId;
    Block16 block;
    PadPinInfoRecord padPinInfo;
} PadRecordV14;
typedef struct PadRecordV15 {
    uint8_t unknown0[480];
} PadRecordV15;

/* PinRecord (ParamPin): 496 bytes, also the 15000 layout; PinRecordV14 is its first 396. */
typedef struct PinRecord {
    int32_t unknown0;            /*   0 */
    char text0[100];             /*   4 */
    int32_t unknown1[4];         /* 104 */
    Coordinate coordinate;       /* 120 */
    int32_t unknown2[5];         /* 128 */
    Block16 block;               /* 148 */
    int32_t unknown3;            /* 164 */
    PadPinInfoRecord padPinInfo; /* 168 */
    char text1[100];             /* 396; not in PinRecordV14 */
} PinRecord;
typedef struct PinRecordV14 {
    int32_t unknown0;
    char text0[100];
    int32_t unknown1[4];
    Coordinate coordinate;
    int32_t unknown2[5];
    Block16 block;
    int32_t unknown3;
    PadPinInfoRecord padPinInfo;
} PinRecordV14;

/* PointRecord (ParamPoint, ParamPolyPoint, ParamRoomPoint): 320 bytes. PointRecordV14
   (300 bytes) is converted under ParamPoint only; PointRecordV15 (304) travels as it is. */
typedef struct PointRecord {
    int32_t unknown0[5]; /*   0 */
    char text0[256];     /*  20 */
    int32_t unknown1[4]; /* 276 */
    int32_t unknown2[5]; /* 292; not in PointRecordV14 */
    int32_t unknown3;    /* 312; not in PointRecordV14 */
    int32_t unknown4;    /* 316; not in PointRecordV14 */
} PointRecord;
typedef struct PointRecordV14 {
    int32_t unknown0[5];
    char text0[256];
    int32_t unknown1[4];
    int32_t v14Only[2];  /* 292; no place in the current layout, never sent */
} PointRecordV14;
typedef struct PointRecordV15 {
    uint8_t unknown0[304];
} PointRecordV15;

/* DiagramRecord (ParamDiagram): 556 bytes, also the 15000 layout; V14 is its first 552. */
typedef struct DiagramRecord {
    int32_t unknown0[9]; /*   0 */
    char text0[256];     /*  36 */
    char text1[256];     /* 292 */
    int32_t unknown1;    /* 548 */
    int32_t unknown2;    /* 552; not in DiagramRecordV14 */
} DiagramRecord;
typedef struct DiagramRecordV14 {
    int32_t unknown0[9];
    char text0[256];
    char text1[256];
    int32_t unknown1;
} DiagramRecordV14;

/* DesignInfoRecord (ParamDesignInfo): 856 bytes, also the 15000 layout. The V14 layout
   (752 bytes) has seven texts, and the values that follow them sit 100 bytes earlier. */
typedef struct DesignInfoRecord {
    char text0[8][100];     /*   0; the eighth (at 700) is not in the V14 layout */
    Coordinate coordinate0; /* 800 */
    Block16 block;          /* 808 */
    int32_t unknown0[4];    /* 824 */
    Coordinate coordinate1; /* 840 */
    int32_t unknown1;       /* 848 */
    int32_t unknown2;       /* 852; not in DesignInfoRecordV14 */
} DesignInfoRecord;
typedef struct DesignInfoRecordV14 {
    char text0[7][100];     /*   0 */
    Coordinate coordinate0; /* 700 */
    Block16 block;          /* 708 */
    int32_t unknown0[4];    /* 724 */
    Coordinate coordinate1; /* 740 */
    int32_t unknown1;       /* 748 */
} DesignInfoRecordV14;

/* PadViaShapeRecord (ParamPadViaShape): the shape of a pad or via style on one layer,
   44 bytes, also the 15000 layout; PadViaShapeRecordV14 is its first 40. */
typedef struct PadViaShapeRecord {
    int32_t unknown0[3];   /*  0 */
    int32_t shapeProperty; /* 12; a property of the shape */
    int32_t unknown1;      /* 16 */
    int32_t dimensions[4]; /* 20; the shape's dimensions */
    int32_t unknown2;      /* 36 */
    int32_t unknown3;      /* 40; not in PadViaShapeRecordV14 */
} PadViaShapeRecord;
typedef struct PadViaShapeRecordV14 {
    int32_t unknown0[3];
    int32_t shapeProperty;
    int32_t unknown1;
    int32_t dimensions[4];
    int32_t unknown2;
} PadViaShapeRecordV14;

/* ---- Records with one layout in every interface version ---- */

/* AttributeRecord (ParamAttribute): attributes and layer rules, 1212 bytes. */
typedef struct AttributeRecord {
    int32_t unknown0;      /*    0 */
    char text0[100];       /*    4 */
    char text1[256];       /*  104 */
    char text2[512];       /*  360 */
    char text3[256];       /*  872 */
    int32_t unknown1[6];   /* 1128 */
    Coordinate coordinate; /* 1152 */
    Block16 block;         /* 1160 */
    int32_t unknown2[9];   /* 1176 */
} AttributeRecord;

/* BusRecord (ParamBus): 136 bytes. */
typedef struct BusRecord {
    uint8_t unknown0[24]; /*   0 */
    char text0[100];      /*  24 */
    int32_t unknown1[3];  /* 124 */
} BusRecord;

/* ClassToClassRecord (ParamClassToClass): 208 bytes. */
typedef struct ClassToClassRecord {
    uint8_t unknown0[8]; /*   0 */
    char text0[100];     /*   8 */
    char text1[100];     /* 108 */
} ClassToClassRecord;

/* CompGraphicRecord (ParamCompGraphic): 112 bytes. */
typedef struct CompGraphicRecord {
    char text0[100];     /*   0 */
    int32_t unknown0[3]; /* 100 */
} CompGraphicRecord;

/* ComponentRecord (ParamComponent): 932 bytes. */
typedef struct ComponentRecord {
    int32_t unknown0;      /*   0 */
    char text0[4][100];    /*   4 */
    char text1[256];       /* 404 */
    Coordinate coordinate; /* 660 */
    Block16 block;         /* 668 */
    int32_t unknown1[11];  /* 684 */
    char text2[100];       /* 728 */
    char text3[100];       /* 828 */
    int32_t unknown2;      /* 928 */
} ComponentRecord;

/* DetailRecord (ParamDetail): 804 bytes. */
typedef struct DetailRecord {
    uint8_t unknown0[32]; /*   0 */
    char text0[256];      /*  32 */
    char text1[256];      /* 288 */
    char text2[256];      /* 544 */
    int32_t unknown1;     /* 800 */
} DetailRecord;

/* FieldRecord (ParamField): 300 bytes. */
typedef struct FieldRecord {
    uint8_t unknown0[8];   /*   0 */
    char text0[256];       /*   8 */
    int32_t unknown1[2];   /* 264 */
    Coordinate coordinate; /* 272 */
    int32_t unknown2[5];   /* 280 */
} FieldRecord;

/* GridRecord (ParamGrid): 260 bytes. */
typedef struct GridRecord {
    int32_t unknown0; /* 0 */
    char text0[256];  /* 4 */
} GridRecord;

/* LayerRecord (ParamLayer): 148 bytes in every call. */
typedef struct LayerRecord {
    int32_t id;          /*   0; key ParamLayerId of the layer queries */
    char name[100];      /*   4 */
    int32_t kind;        /* 104; the multi layer ("MULTI") has kind 2 */
    int32_t unknown0[9]; /* 108 */
    int32_t unknown1;    /* 144 */
} LayerRecord;

/* MetaFileRecord (ParamMetaFile): 32 bytes. */
typedef struct MetaFileRecord {
    uint8_t unknown0[32];
} MetaFileRecord;

/* NetRecord (ParamNet): 116 bytes. */
typedef struct NetRecord {
    int32_t id;          /*   0; key ParamNetId; what netId of a pad or via refers to */
    char name[100];      /*   4 */
    int32_t unknown0[3]; /* 104 */
} NetRecord;

/* NetClassRecord (ParamNetClass): 108 bytes. */
typedef struct NetClassRecord {
    int32_t unknown0; /*   0 */
    char text0[100];  /*   4 */
    int32_t unknown1; /* 104 */
} NetClassRecord;

/* PadViaStyleRecord (ParamPadViaStyle): a pad style or a via style, 136 bytes. */
typedef struct PadViaStyleRecord {
    int32_t id;            /*   0; as in styleId of a pad or via */
    int32_t unknown0;      /*   4 */
    char name[100];        /*   8 */
    int32_t holeSize;      /* 108; 0: no hole */
    int32_t properties[3]; /* 112; three further values of the style */
    int32_t firstLayerId;  /* 124 */
    int32_t secondLayerId; /* 128 */
    int32_t unknown1;      /* 132 */
} PadViaStyleRecord;

/* PatternRecord (ParamPattern): 116 bytes. */
typedef struct PatternRecord {
    int32_t unknown0;    /*   0 */
    char text0[100];     /*   4 */
    int32_t unknown1[3]; /* 104 */
} PatternRecord;

/* PolyRecord (ParamPoly): 40 bytes. */
typedef struct PolyRecord {
    uint8_t unknown0[40];
} PolyRecord;

/* PortRecord (ParamPort): 44 bytes. */
typedef struct PortRecord {
    uint8_t unknown0[44];
} PortRecord;

/* PrintJobRecord (ParamPrintJob): 264 bytes. */
typedef struct PrintJobRecord {
    int32_t unknown0; /*   0 */
    char text0[256];  /*   4 */
    int32_t unknown1; /* 260 */
} PrintJobRecord;

/* RoomRecord (ParamRoom): 164 bytes. */
typedef struct RoomRecord {
    int32_t unknown0;      /*   0 */
    char text0[100];       /*   4 */
    int32_t unknown1[3];   /* 104 */
    Block16 block;         /* 116 */
    int32_t unknown2[5];   /* 132 */
    Coordinate coordinate; /* 152 */
    int32_t unknown3;      /* 160 */
} RoomRecord;

/* SymbolRecord (ParamSymbol): 456 bytes. */
typedef struct SymbolRecord {
    int32_t unknown0;      /*   0 */
    char text0[100];       /*   4 */
    char text1[100];       /* 104 */
    int32_t unknown1[3];   /* 204 */
    Coordinate coordinate; /* 216 */
    Block16 block;         /* 224 */
    int32_t unknown2[4];   /* 240 */
    char text2[100];       /* 256 */
    char text3[100];       /* 356 */
} SymbolRecord;

/* TableRecord (ParamTable): 312 bytes. */
typedef struct TableRecord {
    uint8_t unknown0[48]; /*   0 */
    char text0[256];      /*  48 */
    int32_t unknown1[2];  /* 304 */
} TableRecord;

/* TextRecord (ParamText): 312 bytes. */
typedef struct TextRecord {
    uint8_t unknown0[8];   /*   0 */
    char text0[256];       /*   8 */
    int32_t unknown1[2];   /* 264 */
    Coordinate coordinate; /* 272 */
    Block16 block;         /* 280 */
    int32_t unknown2[4];   /* 296 */
} TextRecord;

/* TextStyleRecord (ParamTextStyle): 224 bytes. */
typedef struct TextStyleRecord {
    int32_t unknown0;    /*   0 */
    char text0[100];     /*   4 */
    int32_t unknown1[2]; /* 104 */
    char text1[100];     /* 112 */
    int32_t unknown2[3]; /* 212 */
} TextStyleRecord;

/* WireRecord (ParamWire): 44 bytes. */
typedef struct WireRecord {
    uint8_t unknown0[44];
} WireRecord;

/* ---- Layout checks, on every build ---- */

ZEL_ASSERT_SIZE(Coordinate, 8);
ZEL_ASSERT_SIZE(Block16, 16);
ZEL_ASSERT_SIZE(PadPinInfoRecord, 228);
ZEL_ASSERT_OFFSET(PadPinInfoRecord, text0, 4);
ZEL_ASSERT_OFFSET(PadPinInfoRecord, unknown1, 104);
ZEL_ASSERT_OFFSET(PadPinInfoRecord, unknown1[2], 112);
ZEL_ASSERT_OFFSET(PadPinInfoRecord, text1, 116);
ZEL_ASSERT_OFFSET(PadPinInfoRecord, unknown2, 216);

ZEL_ASSERT_SIZE(ArcRecord, 60);
ZEL_ASSERT_SIZE(ArcRecordV14, 56);
ZEL_ASSERT_SIZE(ArcRecordV15, 56);
ZEL_ASSERT_SIZE(LineRecord, 60);
ZEL_ASSERT_SIZE(LineRecordV14, 56);
ZEL_ASSERT_SIZE(LineRecordV15, 56);
ZEL_ASSERT_SIZE(PourRecord, 60);
ZEL_ASSERT_SIZE(PourRecordV14, 56);
ZEL_ASSERT_SIZE(PourRecordV15, 56);
ZEL_ASSERT_OFFSET(ArcRecord, unknown1, 56);
ZEL_ASSERT_OFFSET(LineRecord, unknown1, 56);
ZEL_ASSERT_OFFSET(PourRecord, unknown1, 56);

ZEL_ASSERT_SIZE(ViaRecord, 52);
ZEL_ASSERT_SIZE(ViaRecordV14, 48);
ZEL_ASSERT_SIZE(ViaRecordV15, 48);
ZEL_ASSERT_OFFSET(ViaRecord, netId, 4);
ZEL_ASSERT_OFFSET(ViaRecord, location, 8);
ZEL_ASSERT_OFFSET(ViaRecord, unknown1, 16);
ZEL_ASSERT_OFFSET(ViaRecord, styleId, 20);
ZEL_ASSERT_OFFSET(ViaRecord, unknown2, 24);
ZEL_ASSERT_OFFSET(ViaRecord, unknown3, 48);
ZEL_ASSERT_OFFSET(ViaRecordV14, netId, 4);
ZEL_ASSERT_OFFSET(ViaRecordV14, location, 8);
ZEL_ASSERT_OFFSET(ViaRecordV14, styleId, 20);

ZEL_ASSERT_SIZE(PadRecord, 484);
ZEL_ASSERT_SIZE(PadRecordV14, 380);
ZEL_ASSERT_SIZE(PadRecordV15, 480);
ZEL_ASSERT_OFFSET(PadRecord, text0, 4);
ZEL_ASSERT_OFFSET(PadRecord, styleId, 104);
ZEL_ASSERT_OFFSET(PadRecord, location, 108);
ZEL_ASSERT_OFFSET(PadRecord, unknown1, 116);
ZEL_ASSERT_OFFSET(PadRecord, netId, 132);
ZEL_ASSERT_OFFSET(PadRecord, block, 136);
ZEL_ASSERT_OFFSET(PadRecord, padPinInfo, 152);
ZEL_ASSERT_OFFSET(PadRecord, padPinInfo.unknown1[2], 264);
ZEL_ASSERT_OFFSET(PadRecord, text1, 380);
ZEL_ASSERT_OFFSET(PadRecord, unknown2, 480);
ZEL_ASSERT_OFFSET(PadRecordV14, text0, 4);
ZEL_ASSERT_OFFSET(PadRecordV14, styleId, 104);
ZEL_ASSERT_OFFSET(PadRecordV14, location, 108);
ZEL_ASSERT_OFFSET(PadRecordV14, unknown1, 116);
ZEL_ASSERT_OFFSET(PadRecordV14, netId, 132);
ZEL_ASSERT_OFFSET(PadRecordV14, block, 136);
ZEL_ASSERT_OFFSET(PadRecordV14, padPinInfo, 152);

ZEL_ASSERT_SIZE(PinRecord, 496);
ZEL_ASSERT_SIZE(PinRecordV14, 396);
ZEL_ASSERT_OFFSET(PinRecord, text0, 4);
ZEL_ASSERT_OFFSET(PinRecord, unknown1, 104);
ZEL_ASSERT_OFFSET(PinRecord, coordinate, 120);
ZEL_ASSERT_OFFSET(PinRecord, unknown2, 128);
ZEL_ASSERT_OFFSET(PinRecord, block, 148);
ZEL_ASSERT_OFFSET(PinRecord, unknown3, 164);
ZEL_ASSERT_OFFSET(PinRecord, padPinInfo, 168);
ZEL_ASSERT_OFFSET(PinRecord, text1, 396);
ZEL_ASSERT_OFFSET(PinRecordV14, text0, 4);
ZEL_ASSERT_OFFSET(PinRecordV14, unknown1, 104);
ZEL_ASSERT_OFFSET(PinRecordV14, coordinate, 120);
ZEL_ASSERT_OFFSET(PinRecordV14, unknown2, 128);
ZEL_ASSERT_OFFSET(PinRecordV14, block, 148);
ZEL_ASSERT_OFFSET(PinRecordV14, unknown3, 164);
ZEL_ASSERT_OFFSET(PinRecordV14, padPinInfo, 168);

ZEL_ASSERT_SIZE(PointRecord, 320);
ZEL_ASSERT_SIZE(PointRecordV14, 300);
ZEL_ASSERT_SIZE(PointRecordV15, 304);
ZEL_ASSERT_OFFSET(PointRecord, text0, 20);
ZEL_ASSERT_OFFSET(PointRecord, unknown1, 276);
ZEL_ASSERT_OFFSET(PointRecord, unknown2, 292);
ZEL_ASSERT_OFFSET(PointRecord, unknown3, 312);
ZEL_ASSERT_OFFSET(PointRecord, unknown4, 316);
ZEL_ASSERT_OFFSET(PointRecordV14, text0, 20);
ZEL_ASSERT_OFFSET(PointRecordV14, unknown1, 276);
ZEL_ASSERT_OFFSET(PointRecordV14, v14Only, 292);

ZEL_ASSERT_SIZE(DiagramRecord, 556);
ZEL_ASSERT_SIZE(DiagramRecordV14, 552);
ZEL_ASSERT_OFFSET(DiagramRecord, text0, 36);
ZEL_ASSERT_OFFSET(DiagramRecord, text1, 292);
ZEL_ASSERT_OFFSET(DiagramRecord, unknown1, 548);
ZEL_ASSERT_OFFSET(DiagramRecord, unknown2, 552);
ZEL_ASSERT_OFFSET(DiagramRecordV14, text0, 36);
ZEL_ASSERT_OFFSET(DiagramRecordV14, text1, 292);
ZEL_ASSERT_OFFSET(DiagramRecordV14, unknown1, 548);

ZEL_ASSERT_SIZE(DesignInfoRecord, 856);
ZEL_ASSERT_SIZE(DesignInfoRecordV14, 752);
ZEL_ASSERT_OFFSET(DesignInfoRecord, text0[7], 700);
ZEL_ASSERT_OFFSET(DesignInfoRecord, coordinate0, 800);
ZEL_ASSERT_OFFSET(DesignInfoRecord, block, 808);
ZEL_ASSERT_OFFSET(DesignInfoRecord, unknown0, 824);
ZEL_ASSERT_OFFSET(DesignInfoRecord, coordinate1, 840);
ZEL_ASSERT_OFFSET(DesignInfoRecord, unknown1, 848);
ZEL_ASSERT_OFFSET(DesignInfoRecord, unknown2, 852);
ZEL_ASSERT_OFFSET(DesignInfoRecordV14, coordinate0, 700);
ZEL_ASSERT_OFFSET(DesignInfoRecordV14, block, 708);
ZEL_ASSERT_OFFSET(DesignInfoRecordV14, unknown0, 724);
ZEL_ASSERT_OFFSET(DesignInfoRecordV14, coordinate1, 740);
ZEL_ASSERT_OFFSET(DesignInfoRecordV14, unknown1, 748);

ZEL_ASSERT_SIZE(PadViaShapeRecord, 44);
ZEL_ASSERT_SIZE(PadViaShapeRecordV14, 40);
ZEL_ASSERT_OFFSET(PadViaShapeRecord, shapeProperty, 12);
ZEL_ASSERT_OFFSET(PadViaShapeRecord, unknown1, 16);
ZEL_ASSERT_OFFSET(PadViaShapeRecord, dimensions, 20);
ZEL_ASSERT_OFFSET(PadViaShapeRecord, unknown2, 36);
ZEL_ASSERT_OFFSET(PadViaShapeRecord, unknown3, 40);
ZEL_ASSERT_OFFSET(PadViaShapeRecordV14, shapeProperty, 12);
ZEL_ASSERT_OFFSET(PadViaShapeRecordV14, dimensions, 20);
ZEL_ASSERT_OFFSET(PadViaShapeRecordV14, unknown2, 36);

ZEL_ASSERT_SIZE(AttributeRecord, 1212);
ZEL_ASSERT_OFFSET(AttributeRecord, text1, 104);
ZEL_ASSERT_OFFSET(AttributeRecord, text2, 360);
ZEL_ASSERT_OFFSET(AttributeRecord, text3, 872);
ZEL_ASSERT_OFFSET(AttributeRecord, coordinate, 1152);
ZEL_ASSERT_OFFSET(AttributeRecord, block, 1160);
ZEL_ASSERT_OFFSET(AttributeRecord, unknown2, 1176);
ZEL_ASSERT_SIZE(BusRecord, 136);
ZEL_ASSERT_OFFSET(BusRecord, text0, 24);
ZEL_ASSERT_SIZE(ClassToClassRecord, 208);
ZEL_ASSERT_OFFSET(ClassToClassRecord, text1, 108);
ZEL_ASSERT_SIZE(CompGraphicRecord, 112);
ZEL_ASSERT_SIZE(ComponentRecord, 932);
ZEL_ASSERT_OFFSET(ComponentRecord, text1, 404);
ZEL_ASSERT_OFFSET(ComponentRecord, coordinate, 660);
ZEL_ASSERT_OFFSET(ComponentRecord, block, 668);
ZEL_ASSERT_OFFSET(ComponentRecord, text2, 728);
ZEL_ASSERT_OFFSET(ComponentRecord, unknown2, 928);
ZEL_ASSERT_SIZE(DetailRecord, 804);
ZEL_ASSERT_OFFSET(DetailRecord, unknown1, 800);
ZEL_ASSERT_SIZE(FieldRecord, 300);
ZEL_ASSERT_OFFSET(FieldRecord, coordinate, 272);
ZEL_ASSERT_SIZE(GridRecord, 260);
ZEL_ASSERT_SIZE(LayerRecord, 148);
ZEL_ASSERT_OFFSET(LayerRecord, name, 4);
ZEL_ASSERT_OFFSET(LayerRecord, kind, 104);
ZEL_ASSERT_OFFSET(LayerRecord, unknown1, 144);
ZEL_ASSERT_SIZE(MetaFileRecord, 32);
ZEL_ASSERT_SIZE(NetRecord, 116);
ZEL_ASSERT_OFFSET(NetRecord, name, 4);
ZEL_ASSERT_SIZE(NetClassRecord, 108);
ZEL_ASSERT_SIZE(PadViaStyleRecord, 136);
ZEL_ASSERT_OFFSET(PadViaStyleRecord, name, 8);
ZEL_ASSERT_OFFSET(PadViaStyleRecord, holeSize, 108);
ZEL_ASSERT_OFFSET(PadViaStyleRecord, properties, 112);
ZEL_ASSERT_OFFSET(PadViaStyleRecord, firstLayerId, 124);
ZEL_ASSERT_OFFSET(PadViaStyleRecord, secondLayerId, 128);
ZEL_ASSERT_SIZE(PatternRecord, 116);
ZEL_ASSERT_SIZE(PolyRecord, 40);
ZEL_ASSERT_SIZE(PortRecord, 44);
ZEL_ASSERT_SIZE(PrintJobRecord, 264);
ZEL_ASSERT_SIZE(RoomRecord, 164);
ZEL_ASSERT_OFFSET(RoomRecord, block, 116);
ZEL_ASSERT_OFFSET(RoomRecord, coordinate, 152);
ZEL_ASSERT_SIZE(SymbolRecord, 456);
ZEL_ASSERT_OFFSET(SymbolRecord, coordinate, 216);
ZEL_ASSERT_OFFSET(SymbolRecord, block, 224);
ZEL_ASSERT_OFFSET(SymbolRecord, text3, 356);
ZEL_ASSERT_SIZE(TableRecord, 312);
ZEL_ASSERT_OFFSET(TableRecord, text0, 48);
ZEL_ASSERT_SIZE(TextRecord, 312);
ZEL_ASSERT_OFFSET(TextRecord, coordinate, 272);
ZEL_ASSERT_OFFSET(TextRecord, block, 280);
ZEL_ASSERT_SIZE(TextStyleRecord, 224);
ZEL_ASSERT_OFFSET(TextStyleRecord, text1, 112);
ZEL_ASSERT_SIZE(WireRecord, 44);

#include "layout_check_end.h"

#ifdef __cplusplus
}
#endif

#endif
