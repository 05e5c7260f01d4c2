#include "line/product_line.h"
#include "model/tank.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace torotare::line {
namespace {

struct TRead {
  char Delimiter;
  std::vector<TProductModel> Models;
};

// The tank's numbers, field for field, as a test failure shows them.
std::string Numbers(const TTank& tank) {
  const TTankDimensions& d = tank.Dimensions;
  std::ostringstream text;
  text.precision(21);
  text << d.OuterDiameter << " " << d.InnerDiameter << " " << d.OverallHeight << " " << d.WallThickness << " "
       << d.Shape << " " << d.Fullness << " " << tank.ShapePosition << " " << tank.FullnessPosition;
  return text.str();
}

TRead ReadAll(const std::string& text, const std::string& separator) {
  std::istringstream in(text);
  TProductLineReader reader(in, "line.csv", separator);
  TRead read{reader.Delimiter(), {}};
  while (auto model = reader.Next())
    read.Models.push_back(*model);
  return read;
}

// The error line a file gives, or "" when it reads to the end.
std::string ErrorOf(const std::string& text, const std::string& separator = ".") {
  try {
    ReadAll(text, separator);
  } catch (const EProductLineError& e) {
    return e.what();
  }
  return "";
}

// The same two models written every way the reader accepts; each must read
// back field for field. The first model's wall is 2.5 in the file's notation.
TEST(ProductLineReader, ReadsEveryAcceptedSpelling) {
  const struct {
    const char* Name;
    std::string Text;
    std::string Separator;
    char Delimiter;
  } cases[] = {
      {"plain, LF", "model,outer,inner,height,wall\nT-600,600,160,202,2.5\nT-650,650,200,220,3\n", ".", ','},
      {"byte-order mark, CRLF, no final line end",
       "\xEF\xBB\xBFmodel,outer,inner,height,wall\r\nT-600,600,160,202,2.5\r\nT-650,650,200,220,3", ".", ','},
      {"semicolons under a decimal comma", "model;outer;inner;height;wall\nT-600;600;160;202;2,5\nT-650;650;200;220;3\n",
       ",", ';'},
      {"decimal comma in quotes", "model,outer,inner,height,wall\nT-600,600,160,202,\"2,5\"\n\"T-650\",650,200,220,3\n",
       ",", ','},
      {"blank lines anywhere, blanks around fields and quotes",
       "\n\nmodel , outer,inner,height,wall\n\n  \nT-600, 600,160,202, \"2.5\" \n\t\nT-650,650,200,220,3\n\n", ".",
       ','},
      {"columns in another order, header in capitals",
       "Wall,Height,MODEL,Inner,Outer\n2.5,202,T-600,160,600\n3,220,T-650,200,650\n", ".", ','},
      {"lone CR line ends", "model,outer,inner,height,wall\rT-600,600,160,202,2.5\rT-650,650,200,220,3\r", ".", ','},
      // What a spreadsheet writes for an empty row, and for empty columns
      // after the last one: blank.
      {"delimiter-only lines",
       ";;;;\nmodel;outer;inner;height;wall\n;;;;\nT-600;600;160;202;2,5\n ; ;;\t;\r\nT-650;650;200;220;3\n;;;;",
       ",", ';'},
      {"empty columns after the last",
       "model,outer,inner,height,wall,,\nT-600,600,160,202,2.5,,\nT-650,650,200,220,3\n,,,,,,\n", ".", ','},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TRead read = ReadAll(c.Text, c.Separator);
    EXPECT_EQ(read.Delimiter, c.Delimiter);
    ASSERT_EQ(read.Models.size(), 2u);
    const TProductModel& first = read.Models[0];
    EXPECT_EQ(first.Name, "T-600");
    // The window's tank: 600, 160, 202, 2.5 mm, and its slider positions and
    // step where the file gives none.
    EXPECT_EQ(Numbers(first.Tank), Numbers(DefaultTank()));
    EXPECT_EQ(first.LevelStepMm, 5);
    EXPECT_EQ(read.Models[1].Name, "T-650");
    EXPECT_EQ(Numbers(read.Models[1].Tank), Numbers(MakeTank(650, 200, 220, 3, 77, 80)));
  }
}

// Tolerance cells are optional column by column and cell by cell: an empty
// one leaves the dimension to the command line's tolerance.
TEST(ProductLineReader, ReadsToleranceCellsLeavingEmptyOnesToTheCommandLine) {
  const TRead read = ReadAll("model;outer;inner;height;wall;tol_outer;TOL_WALL\n"
                             "A;600;160;202;2,5;0,5;\n"
                             "B;600;160;202;2,5;;0,2\n",
                             ",");
  ASSERT_EQ(read.Models.size(), 2u);
  const TTolerances commandLine{1, 2, 3, 4};
  EXPECT_EQ(read.Models[0].Tolerances.Over(commandLine), (TTolerances{0.5, 2, 3, 4}));
  EXPECT_EQ(read.Models[1].Tolerances.Over(commandLine), (TTolerances{1, 2, 3, 0.2}));
  EXPECT_EQ(read.Models[1].Tolerances.Over({}), (TTolerances{0, 0, 0, 0.2}));
}

TEST(ProductLineReader, LineNumbersCountPhysicalLines) {
  const TRead read = ReadAll("model,outer,inner,height,wall,shape,fullness,step\n\n"
                             "A,600,160,202,2.5,150,,10\n\r\n"
                             "B,600,160,202,2.5,,200,\n",
                             ".");
  ASSERT_EQ(read.Models.size(), 2u);
  EXPECT_EQ(read.Models[0].LineNumber, 3);
  EXPECT_EQ(read.Models[0].Tank.ShapePosition, 150);
  EXPECT_EQ(read.Models[0].Tank.FullnessPosition, 80); // empty optional cell: the default
  EXPECT_EQ(read.Models[0].LevelStepMm, 10);
  EXPECT_EQ(read.Models[1].LineNumber, 5);
  EXPECT_EQ(read.Models[1].Tank.FullnessPosition, 200);
  EXPECT_EQ(read.Models[1].LevelStepMm, 5);

  // A line break inside quotes belongs to the field; a name cannot hold one.
  EXPECT_EQ(ErrorOf("model,outer,inner,height,wall\n\"A\r\nB\",600,160,202,2.5\n"),
            "line.csv:2: column 'model': the name holds a line break, tab or other control character");
}

TEST(ProductLineReader, QuotedFieldsKeepDelimitersAndQuotes) {
  const TRead read = ReadAll("model;outer;inner;height;wall\n\"T;600 \"\"wide\"\"\";\"600,5\";160;202;2\n", ",");
  ASSERT_EQ(read.Models.size(), 1u);
  EXPECT_EQ(read.Models[0].Name, "T;600 \"wide\"");
  EXPECT_EQ(read.Models[0].Tank.Dimensions.OuterDiameter, 600.5L);
}

// One line per fault: the file, the line and, where one column is at fault, the column.
TEST(ProductLineReader, RefusesWithOneLineNamingTheLineAndColumn) {
  const std::string header = "model,outer,inner,height,wall\n";
  const struct {
    std::string Text;
    std::string Separator;
    std::string Error;
  } cases[] = {
      {"", ".", "line.csv: the file is empty: its first line names the columns (model, outer, inner, height, wall, "
                "shape, fullness, step, tol_outer, tol_inner, tol_height, tol_wall)"},
      {"\n\n", ".", "line.csv: the file is empty: its first line names the columns (model, outer, inner, height, "
                    "wall, shape, fullness, step, tol_outer, tol_inner, tol_height, tol_wall)"},
      {"model,outer,inner,height\n", ".", "line.csv:1: column 'wall': missing from the header"},
      {"\nmodel,outer,inner,height,wall,volume\n", ".",
       "line.csv:2: column 'volume': not a column of a product line (model, outer, inner, height, wall, shape, "
       "fullness, step, tol_outer, tol_inner, tol_height, tol_wall)"},
      {"model,outer,inner,height,wall,Outer\n", ".", "line.csv:1: column 'outer': named twice in the header"},
      {"model,,outer,inner,height,wall\n", ".",
       "line.csv:1: field 2 of the header names no column (a delimiter too many?)"},
      {"model,outer;inner,height,wall\n", ".", "line.csv:1: the header row uses both ',' and ';' between its column names"},
      {header + "A,600,160,2.5x,2\n", ".", "line.csv:2: column 'height': '2.5x' is not a valid floating point value"},
      {header + "A,600,160,202,2.5\n", ",", "line.csv:2: column 'wall': '2.5' is not a valid floating point value"},
      // Too many fields: the first one past the header's columns that is not
      // blank; failing one, the first past the header's own fields, which
      // empty ones only stand under.
      {header + "A,600,160,202,2.5, ,\"\"\n", ".", "line.csv:2: field 6: the line has 7 fields, the header names 5"},
      {"model,outer,inner,height,wall,\nA,600,160,202,2.5,,\n", ".",
       "line.csv:2: field 7: the line has 7 fields, the header names 5"},
      {"model,outer,inner,height,wall,shape,fullness,step\nA,600,160,202,2,5,,,\n", ",",
       "line.csv:2: field 9: the line has 9 fields, the header names 8 (a number with a decimal comma goes in quotes, "
       "or use ';' between fields)"},
      // Read as --tol-outer reads it: a double's range, and the file, line and column named.
      {"model,outer,inner,height,wall,tol_outer\nA,600,160,202,2.5,1e400\n", ".",
       "line.csv:2: column 'tol_outer': takes a tolerance in mm of at least 0, not '1e400'"},
      {header + "A,600,160,202,2,5\n", ",",
       "line.csv:2: field 6: the line has 6 fields, the header names 5 (a number with a decimal comma goes in quotes, "
       "or use ';' between fields)"},
      {header + "A,600,160,202,2.5,1\n", ".", "line.csv:2: field 6: the line has 6 fields, the header names 5"},
      {header + "A,600,160,202,2.5,,\"\r\nnote\"\n", ".", "line.csv:2: field 7: the line has 7 fields, the header names 5"},
      {"model,outer,inner,height,wall,,\nA,600,160,202,2.5,x,\n", ".",
       "line.csv:2: field 6: the line has 7 fields, the header names 5"},
      // A line break inside quotes stays in the field, but never splits the message.
      {header + "A,\"60\n0\",160,202,2.5\n", ".", "line.csv:2: column 'outer': '60\\n0' is not a valid floating point value"},
      {"model,outer,inner,height,wall,\"vol\r\nume\"\n", ".",
       "line.csv:1: column 'vol\\nume': not a column of a product line (model, outer, inner, height, wall, shape, "
       "fullness, step, tol_outer, tol_inner, tol_height, tol_wall)"},
      {"model,outer,inner,height,wall,shape\nA,600,160,202,2.5,\"2\n\"\n", ".",
       "line.csv:2: column 'shape': takes a whole slider position from 0 to 200, not '2\\n'"},
      {header + "A,600,160,202,1e400\n", ".", "line.csv:2: column 'wall': Floating point overflow"},
      // Quotes make a record of an otherwise empty line.
      {header + "\"\",,,,\n", ".", "line.csv:2: column 'model': the model has no name"},
      {header + "A,600,160\n", ".", "line.csv:2: column 'height': missing: the line has 3 fields, the header names 5"},
      {header + "A,,160,202,2.5\n", ".", "line.csv:2: column 'outer': '' is not a valid floating point value"},
      {header + " ,600,160,202,2.5\n", ".", "line.csv:2: column 'model': the model has no name"},
      {header + "A\xC0,600,160,202,2.5\n", ".", "line.csv:2: column 'model': the name is not UTF-8 text"},
      {header + "A,600,160,202,2.5\n\nA,650,160,202,2.5\n", ".",
       "line.csv:4: column 'model': 'A' is already the model on line 2"},
      {"model,outer,inner,height,wall,shape\nA,600,160,202,2.5,201\n", ".",
       "line.csv:2: column 'shape': takes a whole slider position from 0 to 200, not '201'"},
      {"model,outer,inner,height,wall,fullness\nA,600,160,202,2.5,7.5\n", ".",
       "line.csv:2: column 'fullness': takes a whole slider position from 0 to 200, not '7.5'"},
      {"model,outer,inner,height,wall,step\nA,600,160,202,2.5,0\n", ".",
       "line.csv:2: column 'step': takes a whole number of mm of at least 1, not '0'"},
      {"model,outer,inner,height,wall,tol_height\nA,600,160,202,2.5,-0.1\n", ".",
       "line.csv:2: column 'tol_height': takes a tolerance in mm of at least 0, not '-0.1'"},
      {"model,outer,inner,height,wall,tol_wall\nA,600,160,202,2.5,0.1x\n", ".",
       "line.csv:2: column 'tol_wall': '0.1x' is not a valid floating point value"},
      {header + "A,600,\"160,202,2.5\n", ".", "line.csv:2: column 'inner': a quoted field has no closing quote"},
      {header + "A,600,\"160\"0,202,2.5\n", ".",
       "line.csv:2: column 'inner': text after a closing quote (a field in quotes ends at its closing quote)"},
      {header + "A,600,16\"0,202,2.5\n", ".",
       "line.csv:2: column 'inner': a quote inside a field: put the whole field in quotes and write each quote in it "
       "twice"},
      {"\xEF\xBBmodel,outer,inner,height,wall\n", ".", "line.csv:1: the file is not UTF-8 text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(ErrorOf(c.Text, c.Separator), c.Error);
  }
}

} // namespace
} // namespace torotare::line
