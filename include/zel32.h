/* The public interface of Zel32: sessions, status codes, parameter identifiers, the
   interface records and the item record. Usable from C and C++. */
#ifndef ZEL32_H
#define ZEL32_H

#include "zel32/session.h"
#include "zel32/status.h"
#include "zel32/params.h"
#include "zel32/records.h"
#include "zel32/items.h"
#include "zel32/api.h"
#include "zel32/exports.h"

#endif
