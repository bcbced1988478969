// The program's exception hierarchy: every error the program raises itself is an Exception
// carrying the message that the default error box shows.
#pragma once

#include <new>
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
  public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// Stream errors.
class EStreamError : public Exception {
  public:
    using Exception::Exception;
};

class EFOpenError : public EStreamError {
  public:
    explicit EFOpenError(const std::string& fileName) : EStreamError("Cannot open file " + fileName) {}
};

class EReadError : public EStreamError {
  public:
    EReadError() : EStreamError("Stream read error") {}
};

// A text that is not a number.
class EConvertError : public Exception {
  public:
    using Exception::Exception;
};

// The text to show for any error: an allocation that failed reads "Out of memory", the
// platform's words for it; every other error gives its own message.
inline std::string ErrorMessage(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return "Out of memory";
    return error.what();
}
