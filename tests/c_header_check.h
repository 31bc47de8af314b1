/* Functions of c_header_check.c, which is compiled as C. */
#ifndef TESTS_C_HEADER_CHECK_H
#define TESTS_C_HEADER_CHECK_H

#include "zel32/records.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Each writes distinct values into the record's named fields. */
void CHeaderMarkPad(PadRecord* pad);
void CHeaderMarkVia(ViaRecord* via);
void CHeaderMarkStyle(PadViaStyleRecord* style);

#ifdef __cplusplus
}
#endif

#endif
