// The tools' settings as the user's settings file keeps them: a file the
// earlier versions wrote reads into the same run, and a run written and read
// back is the same, key by key; and the adapter the tools' tables are shown
// through.

#include "model/tank.h"
#include "tables/model_tables.h"
#include "tools/run_settings.h"
#include "tools/table_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace torotare::tools {
namespace {

// ~/.config/torotare/torotare.conf as the program wrote it before the run was
// one description: every key, the tilt of a level tank as 0, the reference
// temperature and the deviation as their defaults, the float as a pivot and
// an arm, the sender's ends apart.
constexpr const char* OldFile = R"([certificate]
fillLimit=85
maxDeviation=0.5
referenceTemperature=15
serial=ТК-650/42
shellExpansion=1.2e-05
temperature=35
tolHeight=2
tolInner=0
tolOuter=1
tolWall=0.2
waterDraw=/home/user/draw.csv

[mounting]
floatArm=95
floatPivot=98.5
floatStep=2.5
gaugeAt=190
senderOhmsHigh=180
senderOhmsLow=10
stopHeight=150
tilt=0
tiltRange=12
tiltToward=90

[units]
length=2
volume=1
)";

TEST(RunSettings, AFileOfTheEarlierVersionReadsIntoTheSameRun) {
  QTemporaryDir folder;
  const QString path = folder.filePath("torotare.conf");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(OldFile);
  file.close();
  const QSettings store(path, QSettings::IniFormat);
  run::TRun defaults;
  defaults.Numbers.DecimalSeparator = ",";
  const run::TRun run = ReadRunSettings(store, defaults);

  EXPECT_EQ(run.Numbers.DecimalSeparator, ",") << "the user's, not the file's";
  EXPECT_EQ(run.Serial, "ТК-650/42");
  EXPECT_EQ(run.FillLimitPercent, 85);
  EXPECT_EQ(run.Numbers.Units, (TUnits{TLengthUnit::Inch, TVolumeUnit::CubicMetre}));
  EXPECT_EQ(run.Tolerances(), (TTolerances{1, 0, 2, 0.2}));
  EXPECT_EQ(run.Shell().ReferenceTemperatureC, 15);
  EXPECT_EQ(run.Shell().LinearExpansionPerK, 1.2e-5);
  EXPECT_EQ(run.TemperatureC, 35.0);
  EXPECT_EQ(run.WaterDrawPath, "/home/user/draw.csv");
  EXPECT_EQ(run.MaxDeviation(), 0.5);
  EXPECT_FALSE(run.TiltDeg) << "a tilt of 0 is the level tank";
  EXPECT_FALSE(run.Mounting());
  EXPECT_EQ(run.TiltTowardDeg, 90);
  EXPECT_EQ(run.GaugeRadiusMm, 190.0);
  EXPECT_EQ(run.StopHeightMm, 150.0);
  EXPECT_EQ(run.TiltRangeDeg, 12);
  EXPECT_EQ(run.FloatPivotMm, 98.5);
  EXPECT_EQ(run.FloatArmMm, 95.0);
  EXPECT_EQ(run.FloatStepDeg, 2.5);
  ASSERT_TRUE(run.SenderOhms);
  EXPECT_EQ(run.SenderOhms->AtLowest, 10);
  EXPECT_EQ(run.SenderOhms->AtHighest, 180);
  // Kept, not asked: a float arm in the file asks for no page.
  EXPECT_FALSE(run.Asked.FloatPages || run.Asked.FloatTable || run.Asked.StopValvePage || run.Asked.StopValveTable);
}

TEST(RunSettings, UnreadableValuesKeepTheirDefaultsAndARunReadsBackKeyByKey) {
  QTemporaryDir folder;
  QSettings store(folder.filePath("torotare.conf"), QSettings::IniFormat);
  store.setValue("certificate/fillLimit", "eighty");
  store.setValue("units/length", 7);
  store.setValue("mounting/tiltRange", 2.5);
  store.setValue("mounting/senderOhmsLow", 10); // its other end missing
  const run::TRun read = ReadRunSettings(store);
  EXPECT_EQ(read.FillLimitPercent, run::TRun{}.FillLimitPercent);
  EXPECT_EQ(read.Numbers.Units.Length, TLengthUnit::Millimetre);
  EXPECT_EQ(read.TiltRangeDeg, run::TRun{}.TiltRangeDeg);
  EXPECT_FALSE(read.SenderOhms);

  run::TRun written;
  written.Serial = "Б-7";
  written.Numbers.Units = {TLengthUnit::Centimetre, TVolumeUnit::ImperialGallon};
  written.TolWallMm = 0.3;
  written.TiltDeg = 4.5;
  written.FloatArmMm = 80;
  written.SenderOhms = TSenderOhms{0, 90};
  store.clear();
  WriteRunSettings(store, written);
  const run::TRun back = ReadRunSettings(store);
  EXPECT_TRUE(SameSettings(back, written));
  EXPECT_FALSE(store.contains("mounting/floatPivot")) << "a value not given is no key";
  run::TRun other = back;
  other.TiltTowardDeg = 1;
  EXPECT_FALSE(SameSettings(other, written));
}

} // namespace
} // namespace torotare::tools

namespace torotare::tools {
namespace {

// The tables' view adapter keeps Qt's model contract across tables, and
// shows each cell as the command line prints it.
TEST(TableModel, KeepsTheModelContractAndShowsTheCommandLinesCells) {
  TTableModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  const TVolumeCurve curve = LevelCurve(ProfileOf(DefaultTank()));
  model.SetTable(tables::GaugeTable(curve, 4), TNumberFormat(",", {TLengthUnit::Inch, TVolumeUnit::UsGallon}));
  ASSERT_EQ(model.rowCount(), 5);
  ASSERT_EQ(model.columnCount(), 5);
  EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("дюймы"));
  EXPECT_EQ(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Галлоны США"));
  // torotare-table --length-unit in --volume-unit usgal --gauge 4: 1.94 in, 2.544 gal.
  EXPECT_EQ(model.data(model.index(1, 3)).toString(), QStringLiteral("1,94"));
  EXPECT_EQ(model.data(model.index(1, 4)).toString(), QStringLiteral("2,544"));
  model.SetTable(tables::TareTable(curve, {TLengthUnit::Millimetre, 5}), TNumberFormat("."));
  EXPECT_EQ(model.rowCount(), 41);
  EXPECT_EQ(model.data(model.index(40, 1)).toString(), QStringLiteral("44.522"));
  model.SetTable(std::nullopt, {});
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.columnCount(), 0);
}

} // namespace
} // namespace torotare::tools
