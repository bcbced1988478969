// Failed COM calls as exceptions of the program's hierarchy.
#pragma once

#include "base/Exceptions.h"

#include <objbase.h>

#include <string>

// A failed call with no error information of the component: the system's text for the code.
class EOleSysError : public Exception {
  public:
    explicit EOleSysError(HRESULT errorCode);
    EOleSysError(const std::string& message, HRESULT errorCode) : Exception(message), FErrorCode(errorCode) {}
    HRESULT ErrorCode() const { return FErrorCode; }

  private:
    HRESULT FErrorCode;
};

// A failed call described by the component's own error information.
class EOleException : public EOleSysError {
  public:
    EOleException(const std::string& message, HRESULT errorCode, const std::string& source)
        : EOleSysError(message, errorCode), FSource(source) {}
    const std::string& Source() const { return FSource; }

  private:
    std::string FSource;
};

// An object that refused an interface the caller needs.
class EIntfCastError : public Exception {
  public:
    EIntfCastError() : Exception("Interface not supported") {}
};

// The system's text for a result code, trimmed, or "OLE error %.8x" when the system has none.
std::string OleErrorMessage(HRESULT errorCode);

// Raises EOleSysError for a failure code.
void OleCheck(HRESULT result);

// Raises for a failure code: EOleException with the description that the component left in the
// thread's error information, else EOleSysError. Call it right after the failing call.
void OleCheckErrorInfo(HRESULT result);

// Takes the thread's pending error information: true when it holds a description.
bool TakeErrorInfo(std::string& description, std::string& source);

// The thread's pending error information as an exception for the code, or EOleSysError.
[[noreturn]] void RaiseOleError(HRESULT errorCode);
