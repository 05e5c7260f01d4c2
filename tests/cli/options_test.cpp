#include "cli/options.h"

#include "model/errors.h"
#include "model/field_blame.h"
#include "model/name_text.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace torotare::cli {
namespace {

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;)
    words.push_back(word);
  return words;
}

TOptions Parse(const std::vector<std::string>& words, std::string_view separator = ".") {
  const std::vector<std::string_view> args(words.begin(), words.end());
  return ParseOptions(args, separator);
}

// What a run may ask for, and each option against each of them: '+' the
// command line is taken, '-' it is a usage error, since the option would
// change nothing the run writes. Every option of the table has its row, so a
// new option is placed here when it is declared.
const char* const Contexts[] = {"",         "--total", "--volume-at 5", "--volume-step 5", "--gauge 5",
                                "--section s.png", "--output t.xlsx", "--pdf c.pdf", "--plot c.png",
                                "--batch m.csv"};
const struct {
  const char* Option;
  const char* Taken; // one character per context above
} Combinations[] = {
    //                              table, total, volume-at, volume-step, gauge, section, output, pdf, plot, batch
    {"--outer 600", /*             */ "+++++++++-"},
    {"--inner 160", /*             */ "+++++++++-"},
    {"--height 202", /*            */ "+++++++++-"},
    {"--wall 2.5", /*              */ "+++++++++-"},
    {"--shape 77", /*              */ "+++++++++-"},
    {"--fullness 80", /*           */ "+++++++++-"},
    {"--step 5", /*                */ "++----++--"},
    {"--format csv", /*            */ "+--++----+"},
    {"--total", /*                 */ "++---++++-"},
    {"--section x.png", /*         */ "+++++++++-"},
    {"--scale 2", /*               */ "-----+----"},
    {"--output o.xlsx", /*         */ "++-+-+++++"},
    {"--pdf p.pdf", /*             */ "+++--+++++"},
    {"--serial X", /*              */ "-------++-"},
    {"--fill-limit 80", /*         */ "-------+++"},
    {"--plot p.svg", /*            */ "+++++++++-"},
    {"--help", /*                  */ "++++++++++"},
    {"--version", /*               */ "++++++++++"},
    {"--volume-at 5", /*           */ "+-+--+-++-"},
    {"--level-for 5", /*           */ "+----+-++-"},
    {"--level-for-percent 80", /*  */ "+----+-++-"},
    {"--volume-step 5", /*         */ "+--+-++-+-"},
    {"--gauge 5", /*               */ "+---++--+-"},
    {"--batch n.csv", /*           */ "+-----++-+"},
    {"--workbook-layout long", /*  */ "----------"},
    {"--tol-outer 1", /*           */ "++----++--"},
    {"--tol-inner 1", /*           */ "++----++--"},
    {"--tol-height 1", /*          */ "++----++--"},
    {"--tol-wall 0.2", /*          */ "++----++--"},
    {"--temperature 30", /*        */ "+++++-+++-"},
    {"--reference-temperature 15", "-------+--"},
    {"--shell-expansion 1e-5", /*  */ "----------"},
    {"--water-draw w.csv", /*      */ "+++++++++-"},
    {"--max-deviation 1", /*       */ "----------"},
    {"--length-unit cm", /*        */ "+++++++++-"},
    {"--volume-unit m3", /*        */ "+++++-+++-"},
    {"--density 0.5", /*           */ "+--++-++--"},
    {"--product propane --temperature 15", "+--++-++--"},
    {"--points 9", /*              */ "+----+--+-"},
    {"--points-format json", /*    */ "----------"},
    {"--tilt 5", /*                */ "+++++-++++"},
    {"--tilt-toward 90", /*        */ "----------"},
    {"--gauge-at 190", /*          */ "----------"},
    {"--stop-height 150", /*       */ "----------"},
    {"--tilt-range 10", /*         */ "+----++++-"},
    {"--float-pivot 98.5", /*      */ "----------"},
    {"--float-arm 95", /*          */ "+----+-++-"},
    {"--float-step 10", /*         */ "----------"},
    {"--sender-ohms 10:180", /*    */ "----------"},
    {"--dial d.png", /*            */ "----------"},
};

TEST(Options, EveryOptionAppliesToWhatIsAskedOrIsRefused) {
  std::set<std::string> placed;
  for (const auto& row : Combinations) {
    placed.insert(Words(row.Option).front());
    const std::string taken = row.Taken;
    ASSERT_EQ(taken.size(), std::size(Contexts)) << row.Option;
    for (std::size_t i = 0; i < std::size(Contexts); ++i) {
      std::vector<std::string> words = Words(Contexts[i]);
      for (const std::string& word : Words(row.Option))
        words.push_back(word);
      SCOPED_TRACE(std::string(Contexts[i]) + " " + row.Option);
      // An option beside itself is given twice, which OptionsGivenTwiceAreRefused covers.
      const std::vector<std::string> context = Words(Contexts[i]);
      if (!context.empty() && context.front() == Words(row.Option).front())
        continue;
      if (taken[i] == '+') {
        EXPECT_NO_THROW(Parse(words));
        continue;
      }
      try {
        Parse(words);
        ADD_FAILURE() << "taken";
      } catch (const EUsageError& e) {
        // Each refusal says what the option is for.
        EXPECT_EQ(std::string(e.what()).find("does not apply here"), std::string::npos) << e.what();
      }
    }
  }
  for (const TOptionEntry& entry : OptionTable())
    EXPECT_TRUE(placed.contains(std::string(entry.Name))) << entry.Name << " has no row of combinations";
}

// The names' cap, stated where --help and the manual page state it.
TEST(Options, HelpStatesTheCapOfNames) {
  const std::string cap = "at most " + std::to_string(NameMaxCharacters) + " characters";
  for (const TOptionEntry& entry : OptionTable()) {
    if (entry.Name == "--serial" || entry.Name == "--batch") {
      EXPECT_NE(std::string(entry.Help).find(cap), std::string::npos) << entry.Name;
    }
  }
}

// A second value would silently replace the first: every option of the
// table is refused when given twice, switches too, whatever its value.
TEST(Options, OptionsGivenTwiceAreRefused) {
  for (const auto& row : Combinations) {
    SCOPED_TRACE(row.Option);
    std::vector<std::string> words = Words(row.Option);
    const std::vector<std::string> again = words;
    words.insert(words.end(), again.begin(), again.end());
    try {
      Parse(words);
      ADD_FAILURE() << "taken twice";
    } catch (const EUsageError& e) {
      EXPECT_EQ(std::string(e.what()), "option " + again.front() + " is given twice: give it once");
    }
  }
}

// Refusals as the user reads them: what the option is for, and what to give
// or what it does not go with.
TEST(Options, RefusalsSayWhatTheOptionIsFor) {
  const struct {
    const char* Args;
    const char* Message;
  } cases[] = {
      {"--scale 2", "--scale applies to the picture: give --section FILE too"},
      {"--serial X", "--serial applies to the certificate, the curve and the dial: give --pdf or --plot FILE too"},
      {"--fill-limit 80", "--fill-limit applies to the certificate, the curve, a product line's summary, the stop "
                          "valve and the float's dial: give --pdf FILE, --plot FILE, --tilt-range DEG, --float-arm MM "
                          "or --batch FILE too"},
      {"--gauge 5 --step 10", "--step is the tare table's level step: it does not apply to --gauge"},
      {"--step 10 --section s.png", "--step is the tare table's level step: it does not apply to --section"},
      {"--volume-step 5 --output t.xlsx --format csv", "--format sets how a table is printed: it does not apply to --output"},
      {"--batch m.csv --pdf l.pdf --output l.xlsx --format csv",
       "--format sets how a table is printed: it does not apply to --output"},
      {"--gauge 10 --pdf c.pdf", "--pdf writes the certificate, which holds the tare table: it does not apply to --gauge"},
      {"--level-for 5 --output t.xlsx",
       "--output exports a table by level, by volume or of the stop valve: it does not apply to --level-for"},
      {"--batch m.csv --total", "--total is for a single tank: --batch takes every model from its file"},
      {"--total --volume-at 5", "--total and --volume-at cannot be given together"},
      {"--output t.xlsx --pdf ./t.xlsx", "--output and --pdf name the same file './t.xlsx'"},
      {"--batch m.csv --output m.csv", "--batch and --output name the same file 'm.csv'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args);
    try {
      Parse(Words(c.Args));
      ADD_FAILURE() << "taken";
    } catch (const EUsageError& e) {
      EXPECT_EQ(std::string(e.what()), c.Message);
    }
  }
}

// A value outside its option's range is a usage error, whatever the tank; a
// text that is no number is bad input, said once the command line is
// understood, the tank's lengths first, naming the field.
TEST(Options, RangesAreUsageErrorsAndNumbersReadOnce) {
  const struct {
    const char* Args;
    const char* Message;
  } ranges[] = {
      {"--shape 201", "--shape takes a whole slider position from 0 to 200, not '201'"},
      {"--step 0", "--step takes a whole number of mm of at least 1, not '0'"},
      {"--gauge 0", "--gauge takes a whole number of steps from 1 to 1000, not '0'"},
      {"--fill-limit 101 --pdf c.pdf", "--fill-limit takes a percentage from 0 to 100, not '101'"},
      {"--level-for-percent 100,5", "--level-for-percent takes a percentage from 0 to 100, not '100,5'"},
      {"--level-for -1", "--level-for takes a volume in litres of at least 0, not '-1'"},
      {"--volume-at -0,01", "--volume-at takes a level in mm of at least 0, not '-0,01'"},
      {"--volume-step 0,0009", "--volume-step takes a step in litres of at least 0,001, not '0,0009'"},
      {"--section s.png --scale 0", "--scale takes a number of pixels per mm from 0,01 to 1000, not '0'"},
      {"--plot curve.pdf", "--plot takes a file name ending in .png or .svg, not 'curve.pdf'"},
      {"--format xml", "--format is 'table', 'csv' or 'json', not 'xml'"},
      {"--outer x --bogus", "unknown option '--bogus' (try --help)"},
  };
  for (const auto& c : ranges) {
    SCOPED_TRACE(c.Args);
    try {
      Parse(Words(c.Args), ",");
      ADD_FAILURE() << "taken";
    } catch (const EUsageError& e) {
      EXPECT_EQ(std::string(e.what()), c.Message);
    }
  }

  const TOptions options =
      Parse(Words("--wall 2,25 --outer 650 --shape 150 --volume-step 0,5 --plot c.png --fill-limit 85,5"), ",");
  EXPECT_EQ(options.Tank.Dimensions.WallThickness, 2.25);
  EXPECT_EQ(options.Tank.Dimensions.OuterDiameter, 650.0L);
  EXPECT_EQ(options.Tank.ShapePosition, 150);
  EXPECT_EQ(options.Tank.Dimensions.Shape, 0.75);
  EXPECT_EQ(options.Question, TQuestion::VolumeStep);
  EXPECT_EQ(options.VolumeStepLitres, 0.5L);
  EXPECT_EQ(options.FillLimitPercent, 85.5);

  try {
    Parse(Words("--level-for 2.5 --height 2.5 --outer 6O0"), ",");
    ADD_FAILURE() << "taken";
  } catch (const EConvertError& e) {
    // The window's order: thickness, outer and inner diameter, height.
    EXPECT_EQ(std::string(e.what()), "'6O0' is not a valid floating point value");
    EXPECT_EQ(BlamedField(e), TTankField::OuterDiameter);
  }
  try {
    Parse(Words("--level-for 2.5"), ",");
    ADD_FAILURE() << "taken";
  } catch (const EConvertError& e) {
    EXPECT_EQ(std::string(e.what()), "'2.5' is not a valid floating point value");
  }
}

// The calibration's options that need a partner, and the tolerances that a
// water draw leaves no room for; a product line takes the tolerances for its
// certificates alone.
TEST(Options, CalibrationOptionsNeedTheirPartners) {
  const struct {
    const char* Args;
    const char* Message; // empty: taken
  } cases[] = {
      {"--temperature 30 --shell-expansion 1.7e-5 --reference-temperature 15", ""},
      {"--shell-expansion 1.7e-5 --total",
       "--shell-expansion applies to the shell at another temperature: give --temperature too"},
      {"--reference-temperature 15 --total",
       "--reference-temperature is the temperature the table is stated at: give --temperature or --pdf FILE too"},
      {"--reference-temperature 15 --pdf c.pdf", ""},
      {"--water-draw w.csv --max-deviation 0.5 --pdf c.pdf", ""},
      {"--water-draw - --total", ""},
      {"--max-deviation 0.5 --pdf c.pdf", "--max-deviation judges a water draw's fit: give --water-draw FILE too"},
      {"--water-draw w.csv --max-deviation 0.5 --total",
       "--max-deviation judges a water draw's fit, printed or on the certificate: it does not apply to --total"},
      {"--water-draw w.csv --tol-wall 0.2 --pdf c.pdf",
       "--tol-wall and --water-draw cannot be given together: the water draw measures the tank whose dimensions the "
       "tolerances allow for"},
      {"--tol-outer 1 --volume-at 5",
       "--tol-outer gives the tare table and its total their uncertainty: it does not apply to --volume-at"},
      {"--batch m.csv --tol-outer 1 --pdf l.pdf", ""},
      {"--batch m.csv --tol-outer 1",
       "--tol-outer gives the tare table and its total their uncertainty: give --pdf FILE too"},
      {"--batch m.csv --temperature 30 --pdf l.pdf",
       "--temperature is for a single tank: --batch takes every model from its file"},
      {"--batch m.csv --water-draw w.csv", "--water-draw is for a single tank: --batch takes every model from its file"},
      {"--water-draw w.csv --output w.csv", "--water-draw and --output name the same file 'w.csv'"},
      {"--tol-height -1", "--tol-height takes a tolerance in mm of at least 0, not '-1'"},
      {"--temperature -300", "--temperature takes a temperature in °C of at least -273.15, not '-300'"},
      {"--water-draw w.csv --max-deviation 101", "--max-deviation takes a percentage from 0 to 100, not '101'"},
      {"--water-draw=", "--water-draw needs a file name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args);
    try {
      Parse(Words(c.Args));
      EXPECT_STREQ(c.Message, "");
    } catch (const EUsageError& e) {
      EXPECT_EQ(std::string(e.what()), c.Message);
    }
  }
  const TOptions options = Parse(Words("--temperature 35,5 --tol-wall 0,2 --pdf c.pdf"), ",");
  EXPECT_EQ(options.TemperatureC, 35.5);
  EXPECT_EQ(options.TolWallMm, 0.2);
  EXPECT_FALSE(options.ReferenceTemperatureC);
  EXPECT_EQ(Parse(Words("--water-draw - --max-deviation 0,25"), ",").MaxDeviationPercent, 0.25);
}

// --help is what the manual page and the completion read: each option on a
// line of its own starting "  --", in the table's order, and no other line so;
// nothing wider than 79 columns.
TEST(Options, HelpListsEveryOptionOnceWithinTheWidth) {
  std::istringstream help(UsageText());
  std::vector<std::string> listed;
  for (std::string line; std::getline(help, line);) {
    EXPECT_LE(line.size(), 79u) << line;
    if (line.starts_with("  --"))
      listed.push_back(Words(line).front());
  }
  std::vector<std::string> declared;
  for (const TOptionEntry& entry : OptionTable())
    declared.emplace_back(entry.Name);
  EXPECT_EQ(listed, declared);
  EXPECT_NE(UsageText().find("  --shape POS       corner shape slider (0 to 200, default 77)\n"), std::string::npos);
  EXPECT_NE(UsageText().find("  --format FORMAT   'table' (tab-separated, default), 'csv' or 'json' (also for\n"),
            std::string::npos);
}

// The mounting's options against what it changes: a tilt reaches every table
// and lookup that reads the tank, the product line's models too; how it
// leans and where the gauge stands only with a tilt, a stop valve or a float;
// the stop valve's and the float's own settings only with their tables.
TEST(Options, TheMountingAppliesToWhatReadsTheTank) {
  const char* const contexts[] = {"--tilt 5", "--tilt 5 --plot c.png", "--tilt-range 10",
                                  "--tilt-range 10 --output s.xlsx", "--float-arm 95", "--float-arm 95 --pdf c.pdf",
                                  "--batch m.csv --tilt 5"};
  const struct {
    const char* Option;
    const char* Taken; // one character per context above
  } rows[] = {
      //                          tilt, tilt+plot, range, range+output, float, float+pdf, line+tilt
      {"--tilt-toward 90", /*  */ "++----+"},
      {"--gauge-at 190", /*    */ "+++++++"},
      {"--stop-height 150", /* */ "--++---"},
      {"--float-pivot 98.5", /**/ "----++-"},
      {"--float-step 10", /*   */ "----++-"},
      {"--sender-ohms 0:180", /**/ "----++-"},
      {"--dial d.svg", /*      */ "----++-"},
      {"--fill-limit 85", /*   */ "-++++++"},
      {"--format csv", /*      */ "+-+-+++"},
      {"--step 10", /*         */ "+----+-"},
  };
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < std::size(contexts); ++i) {
      std::vector<std::string> words = Words(contexts[i]);
      for (const std::string& word : Words(row.Option))
        words.push_back(word);
      SCOPED_TRACE(std::string(contexts[i]) + " " + row.Option);
      if (row.Taken[i] == '+')
        EXPECT_NO_THROW(Parse(words));
      else
        EXPECT_THROW(Parse(words), EUsageError);
    }
  }

  const struct {
    const char* Args;
    const char* Message;
  } cases[] = {
      {"--tilt-toward 90", "--tilt-toward says where the tilted tank's low side lies: give --tilt DEG too"},
      {"--gauge-at 190", "--gauge-at places the gauge of a tilted tank, a stop valve or a float: give --tilt DEG, "
                         "--tilt-range DEG or --float-arm MM too"},
      {"--batch m.csv --gauge-at 190", "--gauge-at places the gauge of a tilted tank, a stop valve or a float: "
                                       "give --tilt DEG too"},
      {"--tilt 5 --section s.png", "--tilt tilts the tank of a table, a lookup, the certificate or the curve: it "
                                   "does not apply to --section"},
      {"--tilt 5 --tilt-range 10", "--tilt tilts the tank of a table, a lookup, the certificate or the curve: it "
                                   "does not apply to --tilt-range"},
      {"--dial d.png", "--dial draws the float gauge's dial: give --float-arm MM too"},
      {"--float-arm 95 --output f.xlsx", "--output exports a table by level, by volume or of the stop valve: it does not apply to "
                                         "--float-arm"},
      {"--tilt 31", "--tilt takes an angle in degrees from 0 to 30, not '31'"},
      {"--tilt 5 --tilt-toward -361", "--tilt-toward takes an azimuth in degrees from -360 to 360, not '-361'"},
      {"--tilt-range 31", "--tilt-range takes a whole number of degrees from 0 to 30, not '31'"},
      {"--tilt-range 2.5", "--tilt-range takes a whole number of degrees from 0 to 30, not '2.5'"},
      {"--float-arm 0", "--float-arm takes a length in mm of at least 0.01, not '0'"},
      {"--float-arm 95 --float-step 181", "--float-step takes an angle in degrees from 0.01 to 180, not '181'"},
      {"--float-arm 95 --sender-ohms 10", "--sender-ohms takes two values, A:B, not '10'"},
      {"--float-arm 95 --sender-ohms 10:180:5", "--sender-ohms takes two values, A:B, not '10:180:5'"},
      {"--float-arm 95 --sender-ohms 10:-1", "--sender-ohms takes a resistance in ohms from 0 to 1000000, not '-1'"},
      {"--float-arm 95 --dial d.pdf", "--dial takes a file name ending in .png or .svg, not 'd.pdf'"},
      {"--float-arm 95 --dial d.png --pdf d.png", "--dial and --pdf name the same file 'd.png'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args);
    try {
      Parse(Words(c.Args));
      ADD_FAILURE() << "taken";
    } catch (const EUsageError& e) {
      EXPECT_EQ(std::string(e.what()), c.Message);
    }
  }

  const TOptions options = Parse(Words("--float-arm 95,5 --float-pivot 98 --sender-ohms 10,5:180 --tilt 2,5 "
                                       "--tilt-toward -90 --gauge-at 200"),
                                 ",");
  EXPECT_EQ(options.Question, TQuestion::FloatGauge);
  EXPECT_EQ(options.FloatArmMm, 95.5);
  EXPECT_EQ(options.FloatPivotMm, 98.0);
  ASSERT_TRUE(options.SenderOhms);
  EXPECT_EQ(options.SenderOhms->AtLowest, 10.5);
  EXPECT_EQ(options.SenderOhms->AtHighest, 180.0);
  EXPECT_EQ(options.TiltDeg, 2.5);
  EXPECT_EQ(options.TiltTowardDeg, -90);
  EXPECT_EQ(options.GaugeRadiusMm, 200.0);
  EXPECT_EQ(options.FloatStepDeg, 5);
  // A value that does not read is bad input, said once the command line is understood.
  EXPECT_THROW(Parse(Words("--float-arm 95 --sender-ohms 1x:180")), EConvertError);
}

} // namespace
} // namespace torotare::cli
