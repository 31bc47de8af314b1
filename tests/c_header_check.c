/* Compiled as C on every build: the public header is plain C, and its named fields sit
   where the wire layout puts them. */
#include "zel32.h"

#include "tests/c_header_check.h"

void CHeaderMarkPad(PadRecord* pad) {
    pad->styleId = 11;
    pad->location.words[0] = 12;
    pad->location.words[1] = 13;
    pad->netId = 14;
    pad->padPinInfo.unknown1[2] = 15;
    pad->text1[0] = 'x';
    pad->unknown2 = 16;
}

void CHeaderMarkVia(ViaRecord* via) {
    via->netId = 21;
    via->location.words[0] = 22;
    via->styleId = 23;
}

void CHeaderMarkStyle(PadViaStyleRecord* style) {
    style->id = 31;
    style->name[0] = 'y';
    style->holeSize = 32;
    style->properties[0] = 33;
    style->firstLayerId = 34;
    style->secondLayerId = 35;
}
