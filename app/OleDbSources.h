// The registered OLE DB data-source providers, as the OLE DB root enumerator reports them.
#pragma once

#include "winui/com/ComPtr.h"
#include "base/StringList.h"

// A new object of a data-access component's class, as IUnknown. The floating-point settings
// after the call are those before it, whatever the component's code did to them, and no
// floating-point exception flag is left pending. An unregistered class raises Exception with the
// message about the data-access components; any other failure raises EOleSysError.
ComPtr<IUnknown> CreateDataAccessObject(const CLSID& classId);

// Clears the list and fills it with one "clsid=name" line per source of type 1 (a data-source
// provider) that the root enumerator reports, in its row order: SOURCES_CLSID, "=", SOURCES_NAME.
// A failure before the rows are read leaves the list untouched; every error propagates.
void GetOleDbSources(TStringList& list);
