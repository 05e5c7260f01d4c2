#include "export/ole_variant.h"

#include "export/ole_errors.h"

#include <charconv>
#include <cstring>
#include <utility>

namespace torotare::xls {

namespace {

// The VARTYPE of each alternative of OleVariant's value, by index.
constexpr VARTYPE TypeOfIndex[] = {VT_EMPTY, VT_I4, VT_R8, VT_BOOL, VT_BSTR, VT_BSTR, VT_DISPATCH, VT_ARRAY | VT_VARIANT};

} // namespace

// The export's array is sized by this; a larger value would show in its peak.
static_assert(sizeof(OleVariant) <= 24);

OleVariant::OleVariant(std::string text) {
  if (text.size() <= TShortText::Capacity) {
    TShortText& held = Value.emplace<TShortText>();
    std::memcpy(held.Chars, text.data(), text.size());
    held.Length = static_cast<std::uint8_t>(text.size());
  } else {
    Value.emplace<TLongText>(std::move(text));
  }
}

OleVariant::TArrayBox::TArrayBox(const TArrayBox& other) : Array(std::make_unique<OleArray>(*other.Array)) {}

OleVariant::TArrayBox& OleVariant::TArrayBox::operator=(const TArrayBox& other) {
  Array = std::make_unique<OleArray>(*other.Array);
  return *this;
}

OleVariant::TArrayBox::~TArrayBox() = default;

bool OleVariant::TArrayBox::Equal(const TArrayBox& a, const TArrayBox& b) { return *a.Array == *b.Array; }

OleVariant OleVariant::CreateArray(ArrayBounds rows, ArrayBounds columns) {
  OleVariant value;
  value.Value = TArrayBox(std::make_unique<OleArray>(rows, columns));
  return value;
}

// Copy first, then swap: the source may live inside the value being assigned
// to (an element of its own array), and a self-assignment must not drop the
// object's last reference on the way. The old content leaves with the
// temporary.
OleVariant& OleVariant::operator=(const OleVariant& other) {
  OleVariant incoming(other);
  Value.swap(incoming.Value);
  return *this;
}

OleVariant& OleVariant::operator=(OleVariant&& other) noexcept {
  OleVariant incoming(std::move(other));
  Value.swap(incoming.Value);
  return *this;
}

VARTYPE OleVariant::GetType() const { return TypeOfIndex[Value.index()]; }

template <class T>
const T& OleVariant::Require() const {
  if (const T* held = std::get_if<T>(&Value)) return *held;
  throw EOleSysError(DISP_E_TYPEMISMATCH);
}

std::int32_t OleVariant::GetInt() const { return Require<std::int32_t>(); }

double OleVariant::GetDouble() const { return Require<double>(); }

bool OleVariant::GetBool() const { return Require<TFlag>().Bits != VARIANT_FALSE; }

VARIANT_BOOL OleVariant::GetVariantBool() const { return Require<TFlag>().Bits; }

std::string_view OleVariant::GetText() const {
  if (const TShortText* held = std::get_if<TShortText>(&Value)) return held->View();
  return Require<TLongText>().View();
}

const DispatchRef& OleVariant::GetDispatch() const { return Require<DispatchRef>(); }

const OleArray& OleVariant::GetArray() const { return *Require<TArrayBox>().Array; }

OleArray& OleVariant::GetArray() { return *Require<TArrayBox>().Array; }

void OleVariant::PutElement(std::int32_t row, std::int32_t column, std::string text) {
  GetArray().At(row, column) = OleVariant(std::move(text));
}

const OleVariant& OleVariant::GetElement(std::int32_t row, std::int32_t column) const {
  return GetArray().At(row, column);
}

std::string OleVariant::ToText() const {
  switch (GetType()) {
  case VT_EMPTY: return "";
  case VT_BSTR: return std::string(GetText());
  case VT_I4: return std::to_string(GetInt());
  case VT_BOOL: return GetBool() ? "True" : "False";
  case VT_R8: {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, GetDouble()).ptr;
    return std::string(text, end);
  }
  default: throw EOleSysError(DISP_E_TYPEMISMATCH);
  }
}

OleArray::OleArray(ArrayBounds rows, ArrayBounds columns)
    : Rows(rows), Columns(columns),
      Elements(static_cast<std::size_t>(rows.Count()) * static_cast<std::size_t>(columns.Count())) {}

std::size_t OleArray::IndexOf(std::int32_t row, std::int32_t column) const {
  if (row < Rows.Low || row > Rows.High || column < Columns.Low || column > Columns.High)
    throw EOleSysError(DISP_E_BADINDEX);
  return static_cast<std::size_t>(row - Rows.Low) * static_cast<std::size_t>(Columns.Count()) +
         static_cast<std::size_t>(column - Columns.Low);
}

OleVariant& OleArray::At(std::int32_t row, std::int32_t column) { return Elements[IndexOf(row, column)]; }

const OleVariant& OleArray::At(std::int32_t row, std::int32_t column) const {
  return Elements[IndexOf(row, column)];
}

bool operator==(const OleArray& a, const OleArray& b) {
  return a.Rows.Low == b.Rows.Low && a.Rows.High == b.Rows.High && a.Columns.Low == b.Columns.Low &&
         a.Columns.High == b.Columns.High && a.Elements == b.Elements;
}

} // namespace torotare::xls
