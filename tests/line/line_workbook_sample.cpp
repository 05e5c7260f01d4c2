// Writes a product line's workbook in both layouts and both formats, for
// check_line_layouts.py to read back: line.xlsx, line.xls (a sheet per model)
// and long.xlsx, long.xls (one long sheet), in the folder given.

#include "line/line_summary.h"
#include "line/line_workbook.h"
#include "line/product_line.h"

#include <fstream>
#include <iostream>

using namespace torotare;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: line_workbook_sample MODELS_CSV FOLDER\n";
    return 2;
  }
  try {
    std::ifstream file(argv[1], std::ios::binary);
    line::TProductLineReader reader(file, argv[1], ".");
    const std::vector<line::TModelSummary> rows = line::SummarizeProductLine(reader, 80);
    const std::string folder = argv[2];
    for (const char* extension : {".xlsx", ".xls"}) {
      line::WriteLineWorkbook(folder + "/line" + extension, argv[1], rows, 80, ".",
                             line::TLineWorkbookLayout::SheetPerModel);
      line::WriteLineWorkbook(folder + "/long" + extension, argv[1], rows, 80, ".", line::TLineWorkbookLayout::LongSheet);
    }
  } catch (const Exception& e) {
    std::cerr << "line_workbook_sample: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
