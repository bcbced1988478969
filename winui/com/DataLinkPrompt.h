// The data-link prompt: the system's data-link dialog (the OLE DB data-link component) run on an
// initial connection string.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// The prompt used where the data-link component offers no dialog (IDBPromptInitialize missing, as
// under Wine). Contract: it receives the parent window and the initial connection string, shows
// its own modal dialog, and returns the connection string that the user built, WITHOUT any
// password, or the initial string unchanged when the user cancels.
using TDataLinkFallback = std::function<std::wstring(HWND parent, const std::wstring& initial)>;

// Shows the data-link dialog as a property sheet, with no source-type and no provider filter,
// starting from a data source built from initial when initial is not empty and such a data source
// can be built (a failure to build it is ignored). Returns the initialization string of the data
// source that the dialog produced, without the password, or initial when the user cancels.
// Without the system's dialog it runs fallback, and raises EIntfCastError when none is given.
// Failures of the component raise EOleSysError (or EOleException with its description).
std::wstring PromptDataSource(HWND parent, const std::wstring& initial,
                              const TDataLinkFallback& fallback = {});
