#include "export/ole_variant.h"

#include "export/ole_errors.h"

#include <charconv>
#include <utility>

namespace torotare::ole {

OleVariant::OleVariant() = default;

OleVariant::OleVariant(std::int32_t value) : Type(VT_I4), Int(value) {}

OleVariant::OleVariant(double value) : Type(VT_R8), Real(value) {}

OleVariant::OleVariant(bool flag) : Type(VT_BOOL), Int(flag ? VARIANT_TRUE : VARIANT_FALSE) {}

OleVariant::OleVariant(std::string text) : Type(VT_BSTR), Text(std::move(text)) {}

OleVariant::OleVariant(const char* text) : OleVariant(std::string(text)) {}

OleVariant::OleVariant(DispatchRef object) : Type(VT_DISPATCH), Object(std::move(object)) {}

OleVariant OleVariant::CreateArray(ArrayBounds rows, ArrayBounds columns) {
  OleVariant value;
  value.Array = std::make_unique<OleArray>(rows, columns);
  value.Type = VT_ARRAY | VT_VARIANT;
  return value;
}

OleVariant::OleVariant(const OleVariant& other)
    : Type(other.Type), Int(other.Int), Real(other.Real), Text(other.Text),
      Object(other.Object),
      Array(other.Array ? std::make_unique<OleArray>(*other.Array) : nullptr) {}

OleVariant::OleVariant(OleVariant&& other) noexcept
    : Type(std::exchange(other.Type, VT_EMPTY)), Int(other.Int), Real(other.Real),
      Text(std::move(other.Text)), Object(std::move(other.Object)),
      Array(std::move(other.Array)) {}

// Copy first, then swap: the source may live inside the value being assigned
// to (an element of its own array), and a self-assignment must not drop the
// object's last reference on the way. The old content leaves with the
// temporary.
OleVariant& OleVariant::operator=(const OleVariant& other) {
  OleVariant incoming(other);
  Swap(incoming);
  return *this;
}

OleVariant& OleVariant::operator=(OleVariant&& other) noexcept {
  OleVariant incoming(std::move(other));
  Swap(incoming);
  return *this;
}

void OleVariant::Swap(OleVariant& other) noexcept {
  std::swap(Type, other.Type);
  std::swap(Int, other.Int);
  std::swap(Real, other.Real);
  Text.swap(other.Text);
  Object.swap(other.Object);
  Array.swap(other.Array);
}

OleVariant::~OleVariant() = default;

void OleVariant::Clear() {
  Type = VT_EMPTY;
  Int = 0;
  Real = 0;
  std::string().swap(Text);
  Object.reset();
  Array.reset();
}

void OleVariant::RequireType(VARTYPE type) const {
  if (Type != type) throw EOleSysError(DISP_E_TYPEMISMATCH);
}

std::int32_t OleVariant::GetInt() const {
  RequireType(VT_I4);
  return Int;
}

double OleVariant::GetDouble() const {
  RequireType(VT_R8);
  return Real;
}

bool OleVariant::GetBool() const {
  RequireType(VT_BOOL);
  return Int != VARIANT_FALSE;
}

VARIANT_BOOL OleVariant::GetVariantBool() const {
  RequireType(VT_BOOL);
  return static_cast<VARIANT_BOOL>(Int);
}

const std::string& OleVariant::GetText() const {
  RequireType(VT_BSTR);
  return Text;
}

const DispatchRef& OleVariant::GetDispatch() const {
  RequireType(VT_DISPATCH);
  return Object;
}

const OleArray& OleVariant::GetArray() const {
  RequireType(VT_ARRAY | VT_VARIANT);
  return *Array;
}

OleArray& OleVariant::GetArray() {
  RequireType(VT_ARRAY | VT_VARIANT);
  return *Array;
}

void OleVariant::PutElement(std::int32_t row, std::int32_t column, std::string text) {
  GetArray().At(row, column) = OleVariant(std::move(text));
}

const OleVariant& OleVariant::GetElement(std::int32_t row, std::int32_t column) const {
  return GetArray().At(row, column);
}

std::string OleVariant::ToText() const {
  switch (Type) {
  case VT_EMPTY: return "";
  case VT_BSTR: return Text;
  case VT_I4: return std::to_string(Int);
  case VT_BOOL: return Int != VARIANT_FALSE ? "True" : "False";
  case VT_R8: {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, Real).ptr;
    return std::string(text, end);
  }
  default: throw EOleSysError(DISP_E_TYPEMISMATCH);
  }
}

bool operator==(const OleVariant& a, const OleVariant& b) {
  if (a.Type != b.Type) return false;
  switch (a.Type) {
  case VT_EMPTY: return true;
  case VT_I4:
  case VT_BOOL: return a.Int == b.Int;
  case VT_R8: return a.Real == b.Real;
  case VT_BSTR: return a.Text == b.Text;
  case VT_DISPATCH: return a.Object == b.Object;
  case VT_ARRAY | VT_VARIANT: return *a.Array == *b.Array;
  default: return false;
  }
}

OleArray::OleArray(ArrayBounds rows, ArrayBounds columns)
    : Rows(rows), Columns(columns),
      Elements(static_cast<std::size_t>(rows.Count()) *
               static_cast<std::size_t>(columns.Count())) {}

std::size_t OleArray::IndexOf(std::int32_t row, std::int32_t column) const {
  if (row < Rows.Low || row > Rows.High || column < Columns.Low || column > Columns.High) {
    throw EOleSysError(DISP_E_BADINDEX);
  }
  return static_cast<std::size_t>(row - Rows.Low) *
             static_cast<std::size_t>(Columns.Count()) +
         static_cast<std::size_t>(column - Columns.Low);
}

OleVariant& OleArray::At(std::int32_t row, std::int32_t column) {
  return Elements[IndexOf(row, column)];
}

const OleVariant& OleArray::At(std::int32_t row, std::int32_t column) const {
  return Elements[IndexOf(row, column)];
}

bool operator==(const OleArray& a, const OleArray& b) {
  return a.Rows.Low == b.Rows.Low && a.Rows.High == b.Rows.High &&
         a.Columns.Low == b.Columns.Low && a.Columns.High == b.Columns.High &&
         a.Elements == b.Elements;
}

} // namespace torotare::ole
