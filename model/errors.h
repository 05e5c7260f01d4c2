#pragma once

#include <exception>
#include <memory>
#include <string>

namespace torotare {

// Root of every failure the program reports to the user. The message is the
// text the user sees (the report adds the closing full stop).
class Exception : public std::exception {
public:
  explicit Exception(std::string message) : Message(std::move(message)) {}

  const char* what() const noexcept override { return Message.c_str(); }
  const std::string& GetMessage() const noexcept { return Message; }

  // An exception raised while handling another keeps it here; the report
  // shows the innermost non-empty message.
  std::shared_ptr<const Exception> InnerException;

private:
  std::string Message;
};

// A text that is not a number in the user's locale.
class EConvertError : public Exception {
public:
  using Exception::Exception;
};

class EMathError : public Exception {
public:
  using Exception::Exception;
};

class EInvalidOp : public EMathError {
public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EZeroDivide : public EMathError {
public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EOverflow : public EMathError {
public:
  EOverflow() : EMathError("Floating point overflow") {}
};

// A tolerance, temperature, expansion coefficient or measured point that a
// calibration cannot use: a negative tolerance, a temperature out of range.
class ECalibrationInput : public Exception {
public:
  using Exception::Exception;
};

// A tare table longer than the program can show or export.
class ETableTooLong : public Exception {
public:
  using Exception::Exception;
};

} // namespace torotare
