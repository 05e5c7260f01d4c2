#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace torotare {

// `text` on one line, as a message shows a name or a value the user gave: a
// line break as \n, a carriage return as \r, a tab as \t, a NUL or any other
// control byte as \xNN, so that one text reads the same in every message and
// never cuts or splits it.
inline std::string OneLineText(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      line += c;
      continue;
    }
    switch (c) {
    case '\n': line += "\\n"; break;
    case '\r': line += "\\r"; break;
    case '\t': line += "\\t"; break;
    default: {
      constexpr char Hex[] = "0123456789abcdef";
      line += "\\x";
      line += Hex[byte >> 4];
      line += Hex[byte & 0xF];
    }
    }
  }
  return line;
}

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
