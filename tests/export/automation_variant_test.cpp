#include "export/ole_errors.h"
#include "export/ole_variant.h"

#include "tests/export/automation_recorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace torotare::xls {
namespace {

using testing::TRecordingDispatch;

std::shared_ptr<TRecordingDispatch> MakeObject() {
  return std::make_shared<TRecordingDispatch>(std::vector<std::string>{});
}

TEST(AutomationVariant, ObjectValueOwnsOneReferencePerCopy) {
  auto object = MakeObject();
  {
    OleVariant held{DispatchRef(object)};
    EXPECT_EQ(object.use_count(), 2);

    OleVariant copy = held;
    EXPECT_EQ(object.use_count(), 3);

    OleVariant moved = std::move(copy);
    EXPECT_EQ(object.use_count(), 3);
    EXPECT_TRUE(copy.IsEmpty());

    // Assigning drops the old content's reference.
    moved = OleVariant(7);
    EXPECT_EQ(object.use_count(), 2);

    held = held;
    EXPECT_EQ(object.use_count(), 2);

    held.Clear();
    EXPECT_TRUE(held.IsEmpty());
    EXPECT_EQ(object.use_count(), 1);

    held = OleVariant(DispatchRef(object));
  }
  EXPECT_EQ(object.use_count(), 1);
}

TEST(AutomationVariant, ArrayElementsStartEmptyAndTakeTextWithinTheirBounds) {
  OleVariant data = OleVariant::CreateArray({1, 3}, {1, 2});
  EXPECT_EQ(data.GetType(), VT_ARRAY | VT_VARIANT);
  EXPECT_EQ(data.GetArray().GetRowBounds().Count(), 3);
  EXPECT_EQ(data.GetArray().GetColumnBounds().Count(), 2);

  data.PutElement(3, 1, "12,5");
  data.PutElement(1, 2, "0");
  for (std::int32_t row = 1; row <= 3; ++row) {
    for (std::int32_t column = 1; column <= 2; ++column) {
      SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
      const OleVariant& element = data.GetElement(row, column);
      if ((row == 3 && column == 1) || (row == 1 && column == 2)) {
        EXPECT_EQ(element.GetType(), VT_BSTR);
      } else {
        EXPECT_TRUE(element.IsEmpty());
      }
    }
  }
  EXPECT_EQ(data.GetElement(3, 1).GetText(), "12,5");

  for (auto [row, column] : {std::pair{0, 1}, std::pair{4, 1}, std::pair{1, 0}, std::pair{1, 3}}) {
    SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
    try {
      data.PutElement(row, column, "x");
      FAIL() << "no exception";
    } catch (const EOleSysError& error) {
      EXPECT_EQ(error.ErrorCode, DISP_E_BADINDEX);
    }
  }
}

TEST(AutomationVariant, CopyingAnArrayCopiesItsElements) {
  auto object = MakeObject();
  OleVariant original = OleVariant::CreateArray({1, 2}, {1, 1});
  original.PutElement(1, 1, "A");
  original.GetArray().At(2, 1) = OleVariant(DispatchRef(object));

  OleVariant copy = original;
  EXPECT_EQ(copy, original);
  EXPECT_EQ(object.use_count(), 3);

  copy.PutElement(1, 1, "B");
  EXPECT_EQ(original.GetElement(1, 1).GetText(), "A");

  // The source lives inside the value it replaces.
  copy = copy.GetElement(1, 1);
  EXPECT_EQ(copy, OleVariant("B"));
  EXPECT_EQ(object.use_count(), 2);
}

// Texts of up to 15 bytes stay inside the value and longer ones are held
// apart: either way every byte comes back, NULs included, and copies,
// moves and comparisons treat both alike.
TEST(AutomationVariant, TextsKeepEveryByteEitherSideOfTheInlineLength) {
  const std::string texts[] = {"",
                               std::string(1, '\0'),
                               "123456789012345",
                               "1234567890123456",
                               std::string("12345678901234\0", 15),
                               std::string("123456789012345\0x", 17),
                               "Объём, л",  // 14 bytes of UTF-8
                               "Объём, литры", // 22
                               std::string(40000, 'x')};
  for (const std::string& text : texts) {
    SCOPED_TRACE(std::to_string(text.size()) + " bytes");
    OleVariant value(text);
    EXPECT_EQ(value.GetType(), VT_BSTR);
    EXPECT_EQ(value.GetText(), text);
    EXPECT_EQ(value.ToText(), text);

    OleVariant copy = value;
    EXPECT_EQ(copy, value);
    EXPECT_NE(copy.GetText().data(), value.GetText().data()); // a copy holds its own bytes
    OleVariant moved = std::move(copy);
    EXPECT_EQ(moved.GetText(), text);
    EXPECT_TRUE(copy.IsEmpty());

    // One byte more or less is another text.
    EXPECT_FALSE(OleVariant(text + "x") == value);
    if (!text.empty()) {
      EXPECT_FALSE(OleVariant(text.substr(0, text.size() - 1)) == value);
    }

    // A text replaces a text of the other kind, and an element keeps it.
    OleVariant other(text.size() > 15 ? "short" : std::string(20, 'l'));
    other = value;
    EXPECT_EQ(other.GetText(), text);
    OleVariant data = OleVariant::CreateArray({1, 1}, {1, 1});
    data.PutElement(1, 1, text);
    EXPECT_EQ(data.GetElement(1, 1).GetText(), text);
  }
}

TEST(AutomationVariant, WrongKindIsATypeMismatch) {
  const OleVariant text("16.0");
  EXPECT_THROW(text.GetInt(), EOleSysError);
  EXPECT_THROW(text.GetDispatch(), EOleSysError);
  EXPECT_THROW(OleVariant(1).GetText(), EOleSysError);
  try {
    OleVariant(true).PutElement(1, 1, "x");
    FAIL() << "no exception";
  } catch (const EOleSysError& error) {
    EXPECT_EQ(error.ErrorCode, DISP_E_TYPEMISMATCH);
    EXPECT_EQ(error.GetMessage(), "Type mismatch");
  }
}

TEST(AutomationVariant, ToTextReadsBackWithAFullStop) {
  struct Case {
    OleVariant Value;
    const char* Text;
  };
  for (const Case& c : {Case{OleVariant(), ""}, Case{OleVariant("16.0"), "16.0"},
                        Case{OleVariant(-4167), "-4167"}, Case{OleVariant(16.0), "16"},
                        Case{OleVariant(11.9), "11.9"}, Case{OleVariant(true), "True"},
                        Case{OleVariant(false), "False"}}) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(c.Value.ToText(), c.Text);
  }
  EXPECT_THROW(OleVariant(DispatchRef(MakeObject())).ToText(), EOleSysError);
  EXPECT_THROW(OleVariant::CreateArray({1, 1}, {1, 1}).ToText(), EOleSysError);
}

TEST(AutomationErrors, CodeWithoutSystemTextShowsItsHexValue) {
  EXPECT_EQ(SystemErrorText(DISP_E_EXCEPTION), "Exception occurred");
  EXPECT_EQ(SystemErrorText(MakeHResult(0x800A03EC)), "");
  EXPECT_EQ(EOleSysError(MakeHResult(0x800A03EC)).GetMessage(), "OLE error 800a03ec");
  EXPECT_EQ(EOleSysError(MakeHResult(0x0000ABCD)).GetMessage(), "OLE error 0000abcd");
  EXPECT_EQ(EOleSysError("Disk full", E_FAIL).GetMessage(), "Disk full");
}

} // namespace
} // namespace torotare::xls
