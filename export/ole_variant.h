#pragma once

// The automation value: what crosses between the program and an automation
// server, modelled on COM's VARIANT. Text is UTF-8.

#include "export/dispatch.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace torotare::xls {

using VARTYPE = std::uint16_t;
using VARIANT_BOOL = std::int16_t;

constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_R8 = 5;
constexpr VARTYPE VT_BSTR = 8;
constexpr VARTYPE VT_DISPATCH = 9;
constexpr VARTYPE VT_BOOL = 11;
constexpr VARTYPE VT_VARIANT = 12;
constexpr VARTYPE VT_ARRAY = 0x2000;

// All 16 bits set, as servers test the flag's bits rather than its truth.
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// Inclusive index range of one array dimension.
struct ArrayBounds {
  std::int32_t Low = 0;
  std::int32_t High = -1;

  std::int32_t Count() const { return High >= Low ? High - Low + 1 : 0; }
};

class OleArray;

// One automation value: empty, 32-bit integer, double, text, object, flag, or
// a two-dimensional array of values (VT_ARRAY | VT_VARIANT).
//
// Assigning replaces the old content and releases what it held. Copying an
// object value takes one more reference to the object; copying an array value
// copies the whole array. A value holds exactly one kind at a time.
//
// The typed getters throw EOleSysError(DISP_E_TYPEMISMATCH) when the value
// holds another kind, so a server can let a wrong argument fail as
// "Type mismatch".
//
// A value takes 24 bytes, as COM's VARIANT does on a 64-bit system: a text of
// up to 15 bytes is kept inside it, a longer one in an allocation of its own.
// The export's value array holds three values a table row, so a table of a
// million rows costs 72 MB here rather than the 120 MB of a value that holds
// a std::string.
class OleVariant {
public:
  OleVariant() = default;
  explicit OleVariant(std::int32_t value) : Value(value) {}
  explicit OleVariant(double value) : Value(value) {}
  explicit OleVariant(bool flag) : Value(TFlag{flag ? VARIANT_TRUE : VARIANT_FALSE}) {}
  explicit OleVariant(std::string text);
  explicit OleVariant(const char* text) : OleVariant(std::string(text)) {}
  // Takes one reference to the object; a null reference is an object value
  // that refers to nothing.
  explicit OleVariant(DispatchRef object) : Value(std::move(object)) {}
  // Would otherwise turn a stray pointer into a flag.
  OleVariant(const void*) = delete;

  // A VT_ARRAY | VT_VARIANT value, rows in the first dimension and columns in
  // the second, every element empty.
  static OleVariant CreateArray(ArrayBounds rows, ArrayBounds columns);

  OleVariant(const OleVariant& other) = default;
  // The source is left empty.
  OleVariant(OleVariant&& other) noexcept : Value(std::exchange(other.Value, {})) {}
  OleVariant& operator=(const OleVariant& other);
  OleVariant& operator=(OleVariant&& other) noexcept;
  ~OleVariant() = default;

  // Back to empty, releasing whatever the value held.
  void Clear() { Value = std::monostate{}; }

  VARTYPE GetType() const;
  bool IsEmpty() const { return std::holds_alternative<std::monostate>(Value); }

  std::int32_t GetInt() const;
  double GetDouble() const;
  bool GetBool() const;
  VARIANT_BOOL GetVariantBool() const;
  // Borrowed from the value: it lasts while the value holds that text.
  std::string_view GetText() const;
  // The held reference itself; copy it to keep the object beyond this value.
  const DispatchRef& GetDispatch() const;
  const OleArray& GetArray() const;
  OleArray& GetArray();

  // Stores `text` as VT_BSTR in the array element at (row, column).
  // Throws EOleSysError(DISP_E_BADINDEX) outside the bounds.
  void PutElement(std::int32_t row, std::int32_t column, std::string text);
  const OleVariant& GetElement(std::int32_t row, std::int32_t column) const;

  // The value as text: "" for empty, the text itself, decimal integers,
  // doubles in the shortest form that reads back written with a point,
  // "True"/"False" for flags. Objects and arrays throw DISP_E_TYPEMISMATCH.
  std::string ToText() const;

  friend bool operator==(const OleVariant& a, const OleVariant& b) { return a.Value == b.Value; }

private:
  // A flag keeps the bits that went over the wire, apart from an integer.
  struct TFlag {
    VARIANT_BOOL Bits;
    bool operator==(const TFlag&) const = default;
  };
  // A text short enough to stay inside the value; no larger than an object
  // reference, so that it adds nothing to the value's size.
  struct TShortText {
    static constexpr std::size_t Capacity = 15;
    char Chars[Capacity];
    std::uint8_t Length;
    std::string_view View() const { return {Chars, Length}; }
    friend bool operator==(const TShortText& a, const TShortText& b) { return a.View() == b.View(); }
  };
  // A longer text, held apart; copying the value copies the text. A text is
  // long only when it does not fit a TShortText, so equal texts are always
  // held alike.
  class TLongText {
  public:
    explicit TLongText(std::string text) : Text(std::make_unique<std::string>(std::move(text))) {}
    TLongText(const TLongText& other) : Text(std::make_unique<std::string>(*other.Text)) {}
    TLongText(TLongText&&) noexcept = default;
    TLongText& operator=(const TLongText& other) {
      Text = std::make_unique<std::string>(*other.Text);
      return *this;
    }
    TLongText& operator=(TLongText&&) noexcept = default;
    std::string_view View() const { return *Text; }
    friend bool operator==(const TLongText& a, const TLongText& b) { return *a.Text == *b.Text; }

  private:
    std::unique_ptr<std::string> Text;
  };
  // An array value owns its array; copying the value copies the array.
  class TArrayBox {
  public:
    explicit TArrayBox(std::unique_ptr<OleArray> array) : Array(std::move(array)) {}
    TArrayBox(const TArrayBox& other);
    TArrayBox(TArrayBox&&) noexcept = default;
    TArrayBox& operator=(const TArrayBox& other);
    TArrayBox& operator=(TArrayBox&&) noexcept = default;
    ~TArrayBox();
    friend bool operator==(const TArrayBox& a, const TArrayBox& b) { return Equal(a, b); }
    static bool Equal(const TArrayBox& a, const TArrayBox& b);

    std::unique_ptr<OleArray> Array;
  };

  // One alternative per kind, in the order of TypeOfIndex in the source.
  std::variant<std::monostate, std::int32_t, double, TFlag, TShortText, TLongText, DispatchRef, TArrayBox> Value;

  template <class T>
  const T& Require() const;
};

// The array behind a VT_ARRAY | VT_VARIANT value: two dimensions, each with its
// own inclusive bounds.
class OleArray {
public:
  OleArray(ArrayBounds rows, ArrayBounds columns);

  ArrayBounds GetRowBounds() const { return Rows; }
  ArrayBounds GetColumnBounds() const { return Columns; }

  // Throw EOleSysError(DISP_E_BADINDEX) outside the bounds.
  OleVariant& At(std::int32_t row, std::int32_t column);
  const OleVariant& At(std::int32_t row, std::int32_t column) const;

  friend bool operator==(const OleArray& a, const OleArray& b);

private:
  std::size_t IndexOf(std::int32_t row, std::int32_t column) const;

  ArrayBounds Rows;
  ArrayBounds Columns;
  std::vector<OleVariant> Elements; // row by row
};

} // namespace torotare::xls
