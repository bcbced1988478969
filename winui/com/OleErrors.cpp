/*
 * Turns failed HRESULTs into exceptions. OleCheck always raises EOleSysError with the system's
 * text, while OleCheckErrorInfo first takes the thread's error information and raises
 * EOleException when it carries a description.
 */
#include "winui/com/OleErrors.h"

#include "winui/com/ComPtr.h"
#include "winui/system/SysUtils.h"
#include "base/TextUtils.h"
#include "winui/system/WideString.h"

#include <oleauto.h>

#include <cstdio>

std::string OleErrorMessage(HRESULT errorCode) {
    const std::string text = SystemErrorMessage(static_cast<DWORD>(errorCode));
    if (!text.empty())
        return text;
    char fallback[32];
    // Used when the system has no text for the code; for example, 0x80040E14 becomes "OLE error
    // 80040e14", padded to eight hex digits.
    std::snprintf(fallback, sizeof fallback, "OLE error %.8lx", static_cast<unsigned long>(errorCode));
    return fallback;
}

EOleSysError::EOleSysError(HRESULT errorCode)
    : Exception(OleErrorMessage(errorCode)), FErrorCode(errorCode) {}

void OleCheck(HRESULT result) {
    if (FAILED(result))
        throw EOleSysError(result);
}

namespace {

std::string TakeBstr(BSTR text) {
    std::string result = text ? WideToAnsi(std::wstring(text, SysStringLen(text))) : std::string();
    // Frees the string it converts, because GetDescription and GetSource hand ownership of their
    // BSTRs to the caller.
    SysFreeString(text);
    return result;
}

} // namespace

bool TakeErrorInfo(std::string& description, std::string& source) {
    ComPtr<IErrorInfo> info;
    // Any result other than S_OK, including S_FALSE when nothing is pending, means there is no
    // information to report.
    if (GetErrorInfo(0, info.Put()) != S_OK || !info)
        return false;
    BSTR text = nullptr, origin = nullptr;
    description = TrimControl(SUCCEEDED(info->GetDescription(&text)) ? TakeBstr(text) : "");
    source = SUCCEEDED(info->GetSource(&origin)) ? TakeBstr(origin) : "";
    // A description left blank after TrimControl falls back to EOleSysError, even when a source
    // was read.
    return !description.empty();
}

void RaiseOleError(HRESULT errorCode) {
    std::string description, source;
    if (TakeErrorInfo(description, source))
        throw EOleException(description, errorCode, source);
    throw EOleSysError(errorCode);
}

void OleCheckErrorInfo(HRESULT result) {
    if (FAILED(result))
        RaiseOleError(result);
}
