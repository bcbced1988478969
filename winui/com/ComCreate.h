// Creating a COM object by class id.
#pragma once

#include "winui/com/ComPtr.h"

// A new object of the class from an in-process or local server, as IUnknown; a failure raises
// EOleSysError with the system's text for the code.
ComPtr<IUnknown> CreateComObject(const CLSID& classId);
