// Writes sample workbooks and a manifest of their cells into the folder given
// as the argument, for read_workbook.py to read back with readers that nobody
// here wrote.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tests/workbook/sheet_fixture.h"
#include "save/save_error.h"
#include "workbook/workbook_save.h"

namespace fs = std::filesystem;
using namespace torotare::workbook;
namespace save = torotare::save;

namespace {

using torotare::workbook::testing::MakeSheet;

void SetNumber(TSheet& sheet, int row, int col, double value) {
  sheet.Cells[static_cast<std::size_t>(row) * sheet.ColCount + col] = {TCell::TKind::Number, value, {}};
}

void SetText(TSheet& sheet, int row, int col, std::string text) {
  sheet.Cells[static_cast<std::size_t>(row) * sheet.ColCount + col] = {TCell::TKind::Text, 0, std::move(text)};
}

// The default tank's table as the window shows it: 41 levels, the litres in
// column A and the level in mm in column B; the export's range is one row and
// one column larger and those stay empty.
TSheet TareSheet() {
  TSheet sheet = MakeSheet(42, 3, "Tare table");
  for (int row = 0; row < 41; ++row) {
    const int level = row == 40 ? 197 : 5 * row;
    double litres = row == 0 ? 0 : row == 1 ? 0.379 : row == 40 ? 44.522 : 0.379 + 1.1 * (row - 1);
    litres = static_cast<double>(static_cast<long long>(litres * 1000 + 0.5)) / 1000;
    SetNumber(sheet, row, 0, litres);
    SetNumber(sheet, row, 1, level);
  }
  return sheet;
}

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Over 3000 distinct texts of every length class, so that the shared string
// table runs through many CONTINUE records and strings break at many
// offsets, in both the one-byte and the two-byte form; the widest rows the
// .xls format allows; and the longest texts a cell holds.
TSheet TextSheet() {
  const int cols = XlsLimits.MaxCols;
  TSheet sheet = MakeSheet(14, cols, "Тексты");
  const std::string pieces[] = {"text ", "Литры ", "café ", "мм/№ ", "\xF0\x9F\x98\x80 "};
  int n = 0;
  for (int row = 0; row < 13; ++row)
    for (int col = 0; col < cols; ++col, ++n) {
      if (n % 17 == 0)
        SetNumber(sheet, row, col, n * 0.125 - 100);
      else if (n % 29 == 0)
        SetText(sheet, row, col, "повтор"); // the same text many times: one table entry
      else if (n % 31 != 0) // every 31st cell stays empty
        SetText(sheet, row, col, Repeat(pieces[n % 5], 1 + n % 23) + std::to_string(n));
    }
  SetText(sheet, 13, 0, Repeat("a", MaxCellTextLength));
  SetText(sheet, 13, 1, Repeat("Ж", MaxCellTextLength));
  SetText(sheet, 13, 2, "Литры");
  SetText(sheet, 13, 3, ""); // an empty text is no cell at all
  SetNumber(sheet, 13, cols - 1, 1e300);
  return sheet;
}

TSheet MaxRowsSheet(int rows) {
  TSheet sheet = MakeSheet(rows, 2, "Tare table");
  for (int row = 0; row < rows; ++row) {
    SetNumber(sheet, row, 0, row * 0.001);
    SetText(sheet, row, 1, "Строка " + std::to_string(row % 1000));
  }
  return sheet;
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

void WriteManifestEntry(std::ostream& out, const std::string& file, const TSheet& sheet, bool first) {
  out << (first ? "" : ",\n") << "{\"file\": " << JsonString(file) << ", \"sheet\": " << JsonString(sheet.Name)
      << ", \"cells\": [";
  bool firstCell = true;
  for (int row = 0; row < sheet.RowCount; ++row)
    for (int col = 0; col < sheet.ColCount; ++col) {
      const TCell& cell = sheet.At(row, col);
      if (cell.Kind == TCell::TKind::Empty || (cell.Kind == TCell::TKind::Text && cell.Text.empty())) continue;
      out << (firstCell ? "" : ",") << "[" << row << "," << col << ",";
      if (cell.Kind == TCell::TKind::Number) {
        char number[32];
        std::snprintf(number, sizeof number, "%.17g", cell.Number);
        out << number;
      } else {
        out << JsonString(cell.Text);
      }
      out << "]";
      firstCell = false;
    }
  out << "]}";
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: workbook_sample FOLDER\n";
    return 2;
  }
  const fs::path folder = argv[1];
  fs::create_directories(folder);

  struct TSample {
    std::string File;
    TSheet Sheet;
    TFileFormat Format;
  };
  const TSheet tare = TareSheet(), texts = TextSheet(), maxRows = MaxRowsSheet(XlsLimits.MaxRows);
  const std::vector<TSample> samples = {
      {"tare.xlsx", tare, TFileFormat::Xlsx},        {"tare.xls", tare, TFileFormat::Xls},
      {"texts.xlsx", texts, TFileFormat::Xlsx},      {"texts.xls", texts, TFileFormat::Xls},
      {"max_rows.xlsx", maxRows, TFileFormat::Xlsx}, {"max_rows.xls", maxRows, TFileFormat::Xls},
  };

  std::ofstream manifest(folder / "manifest.json");
  manifest << "[\n";
  bool first = true;
  try {
    for (const TSample& sample : samples) {
      const auto start = std::chrono::steady_clock::now();
      SaveWorkbook(sample.Sheet, (folder / sample.File).string(), sample.Format);
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      std::cout << sample.File << ": " << sample.Sheet.RowCount << " x " << sample.Sheet.ColCount << " in "
                << took.count() << " s\n";
      WriteManifestEntry(manifest, sample.File, sample.Sheet, first);
      first = false;
    }
  } catch (const save::ESaveError& error) {
    std::cerr << "workbook_sample: " << error.GetMessage() << "\n";
    return 1;
  }
  manifest << "\n]\n";
  return manifest ? 0 : 1;
}
