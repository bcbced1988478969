// The data sources that the registry declares: one row per class key of HKEY_CLASSES_ROOT\CLSID
// with an "OLE DB Provider" subkey (a data-source provider) and one per class key with an
// "OLE DB Enumerator" subkey (an enumerator), in the registry's key order. The registry is read
// at each call, through HKEY_CLASSES_ROOT as the process currently sees it.
#pragma once

#include "standin/rootenum/SourceRow.h"

#include <vector>

std::vector<TSourceRow> ReadRegisteredSources();
