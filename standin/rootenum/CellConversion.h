// Writing one rowset value into a consumer's buffer as an OLE DB binding describes it.
#pragma once

#include "standin/rootenum/CellValue.h"

#include <oledb.h>
#include <oledberr.h>

// Whether a value can be delivered as the binding type (no BYREF, array or vector forms).
bool IsSupportedBindingType(DBTYPE type);

// Whether a column of type from can be delivered as type to.
bool CanConvertColumn(DBTYPE from, DBTYPE to);

// Writes the parts (value, length, status) that the binding asks for at their offsets in data
// and returns the binding's status.
DBSTATUS WriteCell(const TCellValue& cell, const DBBINDING& binding, BYTE* data);

// Whether a binding status reports an error rather than a value, a null or a truncation.
bool IsErrorStatus(DBSTATUS status);
