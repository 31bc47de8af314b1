// A small in-memory PCB design for the stand-in host's design mode, read from and written to
// a text file.
//
// The file: one object per line, '#' starts a comment line, blank lines are skipped. A line is
// a kind followed by key=value fields in any order; a value is a decimal integer, a list of
// integers separated by commas, or a text in double quotes in which \\, \" and \xHH stand for
// a backslash, a double quotation mark and any byte (\x00 puts a NUL into a name). Fields left
// out are 0 or empty.
//
//   layer    id=N name="TEXT" kind=N           kind 2 named MULTI: the multi layer (the name
//                                             cut at a NUL, trimmed, in any case)
//   padstyle id=N name="TEXT" hole=N properties=A,B,C layers=FIRST,SECOND
//   viastyle (the same fields)
//   padshape style=N layer=N words=W0,...,W10  shape of a pad style on one layer (11 words)
//   viashape (the same fields)
//   net      id=N name="TEXT"
//   pad      id=N style=N net=N at=X,Y layer=N net 0: the pad is free
//   via      (the same fields)
//
// Layers and nets are enumerated in the order of the file; pads and vias together, in the
// order of the file, are the items of their layers.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace zel::testing {

struct DesignLayer {
    int32_t id = 0;
    std::string name;
    int32_t kind = 0;
};

struct DesignStyle {
    int32_t id = 0;
    std::string name;
    int32_t holeSize = 0;
    std::array<int32_t, 3> properties{};
    int32_t firstLayerId = 0;
    int32_t secondLayerId = 0;
};

struct DesignShape {
    int32_t styleId = 0;
    int32_t layerId = 0;
    std::array<int32_t, 11> words{};
};

struct DesignNet {
    int32_t id = 0;
    std::string name;
};

struct DesignItem {
    enum class Kind { Pad, Via };
    Kind kind = Kind::Pad;
    int32_t id = 0;
    int32_t styleId = 0;
    int32_t netId = 0;
    int32_t x = 0, y = 0;
    int32_t layerId = 0;
};

struct DesignModel {
    std::vector<DesignLayer> layers;
    std::vector<DesignStyle> padStyles, viaStyles;
    std::vector<DesignShape> padShapes, viaShapes;
    std::vector<DesignNet> nets;
    std::vector<DesignItem> items;

    // Replaces the design with the file's; false with a message naming the line on an error.
    bool Read(std::istream& in, std::string* error);
    // Writes the design in the form Read reads.
    void Write(std::ostream& out) const;

    const DesignStyle* FindStyle(DesignItem::Kind kind, int32_t id) const;
    const DesignShape* FindShape(DesignItem::Kind kind, int32_t styleId, int32_t layerId) const;
    const DesignNet* FindNet(int32_t id) const;
    DesignItem* FindItem(DesignItem::Kind kind, int32_t id);
    // The first layer of kind 2 whose name, cut at its first NUL, trimmed and in capitals, is
    // MULTI (as Ferlow finds it); null when there is none.
    const DesignLayer* MultiLayer() const;
};

}  // namespace zel::testing
