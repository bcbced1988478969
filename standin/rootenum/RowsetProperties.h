// The rowset properties that the in-memory rowset reports through IRowsetInfo::GetProperties.
#pragma once

#include <oledb.h>
#include <oledberr.h>

HRESULT ReportRowsetProperties(ULONG cPropertyIDSets, const DBPROPIDSET rgPropertyIDSets[],
                               ULONG* pcPropertySets, DBPROPSET** prgPropertySets);
