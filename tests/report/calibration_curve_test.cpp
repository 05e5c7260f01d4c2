#include "model/errors.h"
#include "model/tank.h"
#include "report/calibration_curve.h"
#include "report/report_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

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

class CurvePictureTest : public ::testing::Test {
protected:
  QTemporaryDir Folder;
  TCertificateInput Input{DefaultTank(), 5, "ТК-650/42", 80};
  TReportLocale Locale{",", "15.12.2026"};
  std::string PathOf(const char* name) const { return Folder.filePath(name).toStdString(); }
};

TEST_F(CurvePictureTest, PngIs1600By1000WithTheFillLimitInRed) {
  WriteCurvePicture(PathOf("curve.PNG"), Input, Locale);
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
  WriteCurvePicture(PathOf("curve.svg"), Input, Locale);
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
    WriteCurvePicture(PathOf("curve.svg"), Input, Locale);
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
    EXPECT_THROW(WriteCurvePicture(PathOf("refused.svg"), Input, Locale), Exception);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(PathOf("refused.svg"))));
  }
}

// A long title wraps within the picture rather than running off its edge.
TEST_F(CurvePictureTest, LongTitleStaysInThePicture) {
  Input.Serial = "TT-650-ROUNDED-TOROIDAL-LPG-TANK-FOR-SPARE-WHEEL-WELL-BATCH-2026-12-15-SERIES-B-NO-42";
  WriteCurvePicture(PathOf("curve.png"), Input, Locale);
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
    EXPECT_THROW(WriteCurvePicture(PathOf(name), Input, Locale), Exception);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(PathOf(name))));
  }
}

} // namespace
} // namespace torotare::report
