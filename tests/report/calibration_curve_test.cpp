#include "model/errors.h"
#include "model/fill_level.h"
#include "model/tank.h"
#include "report/calibration_curve.h"
#include "report/report_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <vector>

namespace torotare::report {
namespace {

TEST(NiceStep, IsOneTwoOrFiveTimesAPowerOfTen) {
  struct TCase {
    double Range;
    int Count;
    double Step; // the least of 1, 2, 5 × 10^k at or above range / count
  };
  const TCase cases[] = {{197, 8, 50}, {44.522, 8, 10}, {99995, 8, 20000}, {0.8, 8, 0.1},
                         {80, 8, 10},  {7, 1, 10},      {0.03, 1, 0.05},   {0, 8, 1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Range << " / " << c.Count);
    EXPECT_DOUBLE_EQ(NiceStep(c.Range, c.Count), c.Step);
  }
}

// The curve rises from 0 at the floor to the total at the height.
TEST(CalibrationCurve, RunsFromTheFloorToTheTotal) {
  const TCavityProfile profile = ProfileFromInputs(DefaultTankInputs("."), ".");
  const auto points = MakeCalibrationCurve(profile);
  ASSERT_EQ(points.size(), static_cast<std::size_t>(CurveSegments) + 1);
  EXPECT_EQ(points.front().LevelMm, 0);
  EXPECT_EQ(points.front().Litres, 0);
  EXPECT_EQ(points.back().LevelMm, 197);
  EXPECT_NEAR(points.back().Litres, 44.522, 0.0005); // the table's total
  for (std::size_t i = 1; i < points.size(); ++i)
    ASSERT_GT(points[i].Litres, points[i - 1].Litres) << "at " << i;
}

// Every text of the curve: the tick labels, the axes' titles and the fill
// limit's label, for every whole fill limit, tanks tiny and huge, on the
// picture and on the certificate's page.
TEST(CalibrationCurve, NoTextOverlapsAnotherTheAxesOrTheCurve) {
  const struct {
    const char* Name;
    TTank Tank;
  } tanks[] = {
      {"default", DefaultTank()},
      {"tiny", MakeTank(20, 10, 6, 0.5L, 77, 80)},     // a few millilitres
      {"huge", MakeTank(100000, 10000, 30000, 10, 150, 20)}, // hundreds of millions of litres
      {"flat", MakeTank(3000, 100, 12, 1, 0, 200)},    // a wide box, a few millimetres high
  };
  struct TPage {
    const char* Name;
    double DotsPerMm;
    QSizeF BoxMm;
  };
  const TPage pages[] = {{"picture", 8, {194, 110}}, {"certificate", 1200 / 25.4, {180, 95}}};
  for (const auto& tank : tanks)
    for (const TPage& page : pages) {
      SCOPED_TRACE(::testing::Message() << tank.Name << " on the " << page.Name);
      QImage device(8, 8, QImage::Format_RGB32);
      device.setDotsPerMeterX(static_cast<int>(std::lround(page.DotsPerMm * 1000)));
      device.setDotsPerMeterY(static_cast<int>(std::lround(page.DotsPerMm * 1000)));
      const QRectF box(QPointF(page.DotsPerMm * 4, page.DotsPerMm * 12), page.BoxMm * page.DotsPerMm);
      const TCavityProfile profile = ProfileOf(tank.Tank);
      const auto points = MakeCalibrationCurve(profile);
      for (int percent = 0; percent <= 100; ++percent) {
        SCOPED_TRACE(::testing::Message() << percent << " %");
        const TCalibrationCurve curve(points, FillLevelAtPercent(profile, percent), ",");
        const TCurveLayout layout = curve.LayOut(device, box);
        ASSERT_FALSE(layout.Empty);
        ASSERT_TRUE(layout.LimitLabel.has_value());
        const QRectF label = layout.LimitLabel->Box;
        // Inside the plot, so clear of both axes and every tick label.
        EXPECT_TRUE(layout.Area.contains(label));
        EXPECT_FALSE(label.contains(layout.Limit));

        std::vector<QRectF> texts{label, layout.XTitle.Box, layout.YTitle.Box};
        for (const auto& tick : layout.XTicks)
          texts.push_back(tick.Box);
        for (const auto& tick : layout.YTicks)
          texts.push_back(tick.Box);
        for (std::size_t i = 0; i < texts.size(); ++i) {
          EXPECT_TRUE(box.contains(texts[i])) << "text " << i << " leaves the box";
          for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(texts[i].intersects(texts[j])) << "texts " << i << " and " << j << " overlap";
        }
        // The tick labels lie outside the plot, beyond its axes.
        for (const auto& tick : layout.XTicks)
          EXPECT_GT(tick.Box.top(), layout.Area.bottom());
        for (const auto& tick : layout.YTicks)
          EXPECT_LT(tick.Box.right(), layout.Area.left());

        // No point of the curve under the label, sampled finely.
        for (std::size_t i = 1; i < layout.Curve.size(); ++i)
          for (int k = 0; k <= 16; ++k) {
            const QPointF p = layout.Curve[i - 1] + (layout.Curve[i] - layout.Curve[i - 1]) * (k / 16.0);
            ASSERT_FALSE(label.contains(p)) << "the curve runs under the label at " << p.x() << ", " << p.y();
          }
      }
    }
}

class CurvePictureTest : public ::testing::Test {
protected:
  QTemporaryDir Folder;
  run::TRun Input = [] {
    run::TRun run;
    run.Serial = "ТК-650/42";
    run.Numbers.DecimalSeparator = ",";
    return run;
  }();
  TReportLocale Locale{"15.12.2026"};
  std::string PathOf(const char* name) const { return Folder.filePath(name).toStdString(); }
};

TEST_F(CurvePictureTest, PngIs1600By1000WithTheFillLimitInRed) {
  WriteCurvePicture(PathOf("curve.PNG"), run::TAssembly(Input));
  const QImage image(QString::fromStdString(PathOf("curve.PNG")));
  ASSERT_EQ(image.size(), QSize(1600, 1000));
  int red = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      red += c.red() > 150 && c.green() < 80 && c.blue() < 80;
    }
  EXPECT_GT(red, 500) << "the dashed fill limit and its label";
}

TEST_F(CurvePictureTest, SvgIsVectorWithTheAxesTitlesAsText) {
  WriteCurvePicture(PathOf("curve.svg"), run::TAssembly(Input));
  QSvgRenderer renderer(QString::fromStdString(PathOf("curve.svg")));
  ASSERT_TRUE(renderer.isValid());
  EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 1600, 1000));
  QFile file(QString::fromStdString(PathOf("curve.svg")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString svg = QString::fromUtf8(file.readAll());
  for (const char* text : {"Уровень, мм", "Объём, л", "Градуировочная кривая № ТК-650/42", "150,62", "35,617"})
    EXPECT_TRUE(svg.contains(QString::fromUtf8(text))) << text;
  EXPECT_TRUE(svg.contains("<polyline")) << "the curve is a vector line, not a picture";
}

// Read off the picture: the fill limit's red stays on the axes' side of the
// plot, whatever the limit; at low limits the label used to cross the x axis
// and its tick labels.
TEST_F(CurvePictureTest, LimitsLabelStaysOnThePlotsSideOfTheAxes) {
  for (const double percent : {1.0, 3.0, 5.0, 8.0, 30.0, 80.0, 97.0, 100.0}) {
    SCOPED_TRACE(::testing::Message() << percent << " %");
    Input.FillLimitPercent = percent;
    WriteCurvePicture(PathOf("curve.png"), run::TAssembly(Input));
    const QImage image(QString::fromStdString(PathOf("curve.png")));
    ASSERT_EQ(image.size(), QSize(1600, 1000));
    // The axes: the row and the column with the most black.
    std::vector<int> rows(image.height()), columns(image.width());
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 60) {
          ++rows[y];
          ++columns[x];
        }
    const int axisRow = static_cast<int>(std::max_element(rows.begin(), rows.end()) - rows.begin());
    const int axisColumn = static_cast<int>(std::max_element(columns.begin(), columns.end()) - columns.begin());
    // The PNG has 8 pixels to the millimetre: nothing red a millimetre beyond.
    int beyond = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        const bool red = c.red() > 150 && c.green() < 110 && c.blue() < 110;
        beyond += red && (y > axisRow + 8 || x < axisColumn - 8);
      }
    EXPECT_EQ(beyond, 0) << "axis row " << axisRow << ", column " << axisColumn;
  }
}

// Whatever the serial, the SVG is XML an XML parser reads to its end; what
// XML cannot hold is refused before a file is written.
TEST_F(CurvePictureTest, SvgOfAnySerialIsWellFormedXml) {
  const std::string markup = "<ТК & \"650\" 'б'>";
  std::string sixty;
  for (int i = 0; i < 60; ++i)
    sixty += "Ж";
  const std::string serials[] = {markup, "Cafe\u0301-Й", "מיכל 650/42", sixty, "ТК\u200D650"};
  for (const std::string& serial : serials) {
    SCOPED_TRACE(serial);
    Input.Serial = serial;
    WriteCurvePicture(PathOf("curve.svg"), run::TAssembly(Input));
    QFile file(QString::fromStdString(PathOf("curve.svg")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString text;
    while (!xml.atEnd())
      if (xml.readNext() == QXmlStreamReader::Characters)
        text += xml.text();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line " << xml.lineNumber();
    if (serial == markup) {
      EXPECT_TRUE(text.contains(QString::fromStdString(markup)));
    }
  }
  for (const std::string serial : {"ТК\x01", "ТК\x1B[31m", "ТК\f650", "ТК\u2029", "ТК\uFFFE"}) {
    SCOPED_TRACE(serial);
    Input.Serial = serial;
    EXPECT_THROW(WriteCurvePicture(PathOf("refused.svg"), run::TAssembly(Input)), Exception);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(PathOf("refused.svg"))));
  }
}

// A long title wraps within the picture rather than running off its edge.
TEST_F(CurvePictureTest, LongTitleStaysInThePicture) {
  Input.Serial = "TT-650-ROUNDED-TOROIDAL-LPG-TANK-FOR-SPARE-WHEEL-WELL-BATCH-2026-12-15-SERIES-B-NO-42";
  WriteCurvePicture(PathOf("curve.png"), run::TAssembly(Input));
  const QImage image(QString::fromStdString(PathOf("curve.png")));
  ASSERT_EQ(image.size(), QSize(1600, 1000));
  // Nothing in the last millimetre (8 pixels) of the picture's width.
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = image.width() - 8; x < image.width(); ++x)
      dark += qGray(image.pixel(x, y)) < 160;
  EXPECT_EQ(dark, 0);
}

TEST_F(CurvePictureTest, OtherExtensionsAreRefusedAndWriteNothing) {
  for (const char* name : {"curve.jpg", "curve", "png"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(WriteCurvePicture(PathOf(name), run::TAssembly(Input)), Exception);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(PathOf(name))));
  }
}

} // namespace
} // namespace torotare::report
