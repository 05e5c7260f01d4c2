#include "model/sender_points.h"

#include "model/fill_level.h"
#include "model/float_guard.h"
#include "model/level_for_volume.h"
#include "model/minimax_points.h"
#include "model/number_text.h"
#include "model/percent_points.h"
#include "model/single_precision.h"
#include "model/volume.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace torotare {

namespace {

// Samples of the volume curve the free search holds its lines against: the
// levels it places lie on them, 0.024 mm apart on the default tank, where a
// finer grid no longer lowers the error by a per cent.
constexpr int SearchSamples = 8192;

void CheckCount(int count) {
  if (count < MinSenderPoints || count > MaxSenderPoints)
    throw EPointCount("The number of points must be from " + std::to_string(MinSenderPoints) + " to " +
                      std::to_string(MaxSenderPoints));
}

// ---- points on the grid of the shown decimals -------------------------------

// Points as shown to the table's digits: levels as counts of the last level
// decimal, volumes as counts of the last volume decimal, and their errors.
class TShownPoints {
public:
  TShownPoints(const TCavityProfile& profile, TUnits units, TPointDigits digits)
      : Profile(profile), Shape(ShapeOf(profile)), Units(units), Digits(digits) {
    LevelUnit = 1;
    for (int d = 0; d < digits.Level; ++d)
      LevelUnit /= 10;
  }

  std::size_t Size() const { return Levels.size(); }

  // A level as shown, in the length unit.
  double LevelOf(double levelMm) const { return RoundedLevelTo(levelMm, Units.Length, Digits.Level); }
  double LevelMmOf(double level) const { return static_cast<double>(LengthToMm(level, Units.Length)); }

  void Add(double level, std::int64_t volumeCount) {
    Levels.push_back(level);
    Counts.push_back(volumeCount);
  }

  // The first level shown as the one before it, if any.
  std::optional<double> RepeatedLevel() const {
    for (std::size_t i = 1; i < Levels.size(); ++i)
      if (!(Levels[i] > Levels[i - 1]))
        return Levels[i];
    return std::nullopt;
  }

  double Level(std::size_t i) const { return Levels[i]; }
  double LevelMm(std::size_t i) const { return LevelMmOf(Levels[i]); }
  double Volume(std::size_t i) const { return VolumeOfCount(Counts[i], Digits.Volume); }
  double VolumeMm3(std::size_t i) const { return static_cast<double>(VolumeToMm3(Volume(i), Units.Volume)); }
  std::int64_t Count(std::size_t i) const { return Counts[i]; }
  std::int64_t CountOf(double volumeMm3) const { return VolumeCountOf(volumeMm3, Units.Volume, Digits.Volume); }

  double SegmentErrorMm3(std::size_t i) const {
    double error =
        SegmentError(Profile, Shape, LevelMm(i), VolumeMm3(i), LevelMm(i + 1), VolumeMm3(i + 1)).Mm3;
    // Past the last point a device holds its last volume.
    if (i + 2 == Size() && LevelMm(i + 1) < Profile.Height)
      error = std::max(error, SegmentError(Profile, Shape, LevelMm(i + 1), VolumeMm3(i + 1), Profile.Height,
                                           VolumeMm3(i + 1))
                                  .Mm3);
    return error;
  }

  std::vector<double> SegmentErrors() const {
    std::vector<double> errors;
    for (std::size_t i = 0; i + 1 < Size(); ++i)
      errors.push_back(SegmentErrorMm3(i));
    return errors;
  }

  std::vector<TLevelVolume> Mm() const {
    std::vector<TLevelVolume> points;
    for (std::size_t i = 0; i < Size(); ++i)
      points.push_back({LevelMm(i), VolumeMm3(i)});
    return points;
  }

  // Moves each inner point a unit of the last digit, in volume (free points)
  // or in level, wherever that lowers the larger error of its two segments,
  // until no move does: the search on the values the device will hold. The
  // worst error never rises.
  void Polish(bool freeVolumes) {
    std::vector<double> errors = SegmentErrors();
    for (int sweep = 0; sweep < 12; ++sweep) {
      bool moved = false;
      for (std::size_t i = 1; i + 1 < Size(); ++i) {
        const double before = std::max(errors[i - 1], errors[i]);
        auto attempt = [&](double level, std::int64_t count) {
          const double oldLevel = Levels[i];
          const std::int64_t oldCount = Counts[i];
          Levels[i] = level;
          Counts[i] = count;
          const double left = SegmentErrorMm3(i - 1), right = SegmentErrorMm3(i);
          if (std::max(left, right) < before * (1 - 1e-12) && Levels[i] > Levels[i - 1] && Levels[i] < Levels[i + 1]) {
            errors[i - 1] = left;
            errors[i] = right;
            return true;
          }
          Levels[i] = oldLevel;
          Counts[i] = oldCount;
          return false;
        };
        bool improved = false;
        if (freeVolumes)
          improved = attempt(Levels[i], Counts[i] + 1) || attempt(Levels[i], Counts[i] - 1);
        for (int step : {1, -1}) {
          if (improved)
            break;
          const double level = RoundedLevelTo(
              static_cast<double>(LengthToMm(Levels[i] + step * LevelUnit, Units.Length)), Units.Length, Digits.Level);
          improved = attempt(level, freeVolumes ? Counts[i] : CountOf(VolumeAtLevel(Profile, LevelMmOf(level))));
        }
        moved = moved || improved;
      }
      if (!moved)
        break;
    }
  }

  // One more point, where it lowers the worst error most: in a segment with
  // room for a level between its ends, at its worst level or its middle, the
  // volume free (the least of its two segments' errors, which are convex in
  // it) or on the curve.
  TShownPoints WithOneMore(bool freeVolumes) const {
    const std::vector<double> errors = SegmentErrors();
    std::vector<double> before(errors.size() + 1, 0), after(errors.size() + 1, 0);
    for (std::size_t i = 0; i < errors.size(); ++i)
      before[i + 1] = std::max(before[i], errors[i]);
    for (std::size_t i = errors.size(); i-- > 0;)
      after[i] = std::max(after[i + 1], errors[i]);
    std::optional<TShownPoints> best;
    double bestError = INFINITY;
    for (std::size_t i = 0; i + 1 < Size(); ++i) {
      const double others = std::max(before[i], after[i + 1]);
      if (others >= bestError)
        continue;
      const double worstAt =
          SegmentError(Profile, Shape, LevelMm(i), VolumeMm3(i), LevelMm(i + 1), VolumeMm3(i + 1)).LevelMm;
      for (double at : {worstAt, (LevelMm(i) + LevelMm(i + 1)) / 2}) {
        TShownPoints trial = *this;
        const double level = RoundedLevelTo(at, Units.Length, Digits.Level);
        if (!(level > Levels[i] && level < Levels[i + 1]))
          continue;
        trial.Levels.insert(trial.Levels.begin() + static_cast<std::ptrdiff_t>(i) + 1, level);
        const double z = trial.LevelMm(i + 1);
        const std::int64_t onLine =
            CountOf(VolumeMm3(i) + (VolumeMm3(i + 1) - VolumeMm3(i)) * ((z - LevelMm(i)) / (LevelMm(i + 1) - LevelMm(i))));
        trial.Counts.insert(trial.Counts.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                            freeVolumes ? onLine : CountOf(VolumeAtLevel(Profile, z)));
        auto errorWith = [&](std::int64_t count) {
          trial.Counts[i + 1] = count;
          return std::max(trial.SegmentErrorMm3(i), trial.SegmentErrorMm3(i + 1));
        };
        std::int64_t chosen = trial.Counts[i + 1];
        if (freeVolumes) {
          // Ternary search over whole counts around the line's volume.
          const double reach = std::max(errors[i], 1.0) * 2;
          std::int64_t low = CountOf(static_cast<double>(VolumeToMm3(trial.Volume(i + 1), Units.Volume)) - reach);
          std::int64_t high = CountOf(static_cast<double>(VolumeToMm3(trial.Volume(i + 1), Units.Volume)) + reach);
          while (high - low > 2) {
            const std::int64_t m1 = low + (high - low) / 3, m2 = high - (high - low) / 3;
            (errorWith(m1) < errorWith(m2) ? high : low) = errorWith(m1) < errorWith(m2) ? m2 : m1;
          }
          for (std::int64_t c = low; c <= high; ++c)
            if (errorWith(c) < errorWith(chosen))
              chosen = c;
        }
        const double error = std::max(others, errorWith(chosen));
        if (error < bestError) {
          bestError = error;
          best = trial;
        }
      }
    }
    return best ? *best : *this;
  }

  TCavityProfile Profile;
  TSectionShape Shape;
  TUnits Units;
  TPointDigits Digits;

private:
  std::vector<double> Levels;
  std::vector<std::int64_t> Counts;
  double LevelUnit;
};

// A device cannot take two points at one level (ESPHome refuses them, the
// others divide by their distance).
void CheckLevelsRise(const TShownPoints& shown, int count) {
  if (const std::optional<double> level = shown.RepeatedLevel())
    throw EPointCount("The cavity is too low for " + std::to_string(count) +
                      " points: two of them would be shown at the same level, " + FloatToStr(*level, ".") + " " +
                      std::string(UnitSymbol(shown.Units.Length)) + "; choose fewer points");
}

struct TShownSearch {
  TShownPoints Points;
  double InterpolationErrorMm3;
};

// The points found free of any grid (or on the curve), shown to the digits
// their error asks for, and polished on those digits.
TShownSearch ShownSearch(const TCavityProfile& profile, const TSampledCurve& curve, const TSenderRequest& request,
                         double total) {
  const int count = request.Count;
  const bool freeVolumes = request.Placement == TPointPlacement::Free;
  std::vector<TLevelVolume> found;
  if (freeVolumes) {
    found = MinimaxPoints(profile, curve, count);
  } else {
    for (double level : OnCurveLevels(profile, count))
      found.push_back({level, VolumeAtLevel(profile, level)});
    found.back().VolumeMm3 = total;
  }
  const double foundError = InterpolationError(profile, found).Mm3;
  const TPointDigits digits = PointDigitsFor(profile, request.Units, foundError);

  // The last point is the tank's total, as the tare table's last row is,
  // whatever the rounding of the height's text.
  TShownPoints shown(profile, request.Units, digits);
  std::vector<double> levels;
  for (std::size_t i = 0; i < found.size(); ++i) {
    shown.Add(shown.LevelOf(i + 1 == found.size() ? profile.Height : found[i].LevelMm), 0);
    levels.push_back(shown.LevelMm(i));
  }
  CheckLevelsRise(shown, count);
  const std::int64_t totalCount = shown.CountOf(total);
  const double shownTotal =
      static_cast<double>(VolumeToMm3(VolumeOfCount(totalCount, digits.Volume), request.Units.Volume));
  std::vector<double> volumes;
  if (freeVolumes) {
    volumes = MinimaxVolumes(profile, curve, levels, shownTotal);
  } else {
    for (double level : levels)
      volumes.push_back(VolumeAtLevel(profile, level));
  }
  TShownPoints rounded(profile, request.Units, digits);
  for (std::size_t i = 0; i < shown.Size(); ++i)
    rounded.Add(shown.Level(i), i + 1 == shown.Size() ? totalCount : shown.CountOf(volumes[i]));
  if (freeVolumes)
    rounded.Polish(true);
  return {rounded, foundError};
}

TSenderTable TableOf(const TCavityProfile& profile, const TSenderRequest& request, const TShownPoints& shown,
                     double interpolationError, double total) {
  TSenderTable table;
  table.Profile = profile;
  table.Request = request;
  table.Units = request.Units;
  table.Digits = shown.Digits;
  table.TotalMm3 = total;
  table.InterpolationErrorMm3 = interpolationError;
  const bool onCurve = request.Placement == TPointPlacement::OnCurve;
  for (std::size_t i = 0; i < shown.Size(); ++i) {
    const bool full = i + 1 == shown.Size();
    TSenderPoint point;
    point.Level = shown.Level(i);
    point.LevelMm = shown.LevelMm(i);
    point.Volume = shown.Volume(i);
    point.VolumeMm3 = shown.VolumeMm3(i);
    // The shown height may round past the cavity's: the last point is 100 %.
    point.LevelPercent = full ? 100 : RoundToHundredth(static_cast<double>(100.0L * point.LevelMm / profile.Height));
    const double volume = full ? total : onCurve ? VolumeAtLevel(profile, point.LevelMm) : point.VolumeMm3;
    point.VolumePercent = PercentOfTotal(volume, total);
    table.Points.push_back(point);
  }
  const TInterpolationError error = request.Reader == TPointReader::SinglePrecision
                                        ? SinglePrecisionError(profile, table)
                                        : InterpolationError(profile, shown.Mm());
  table.WorstErrorMm3 = error.Mm3;
  table.WorstErrorLevelMm = error.LevelMm;
  table.WorstError = ShownWorstError(error.Mm3, request.Units.Volume, shown.Digits.Volume);
  table.WorstErrorPercent = ShownPercent(error.Mm3, total);
  return table;
}

TSenderTable DecimalTable(const TCavityProfile& profile, const TSenderRequest& request, double total) {
  const TFloatGuard guard;
  const TSampledCurve curve = SampleCurve(profile, std::max(SearchSamples, 4 * request.Count));
  guard.Check();
  const bool freeVolumes = request.Placement == TPointPlacement::Free;
  TShownSearch direct = ShownSearch(profile, curve, request, total);
  double directError = InterpolationError(profile, direct.Points.Mm()).Mm3;
  if (request.Count > MinSenderPoints) {
    // The table for one point fewer with the best point added: a point more
    // must never make the error worse, and where the curve's symmetry makes
    // it no better, the digits' rounding decides which is.
    TSenderRequest fewer = request;
    --fewer.Count;
    const TShownSearch smaller = ShownSearch(profile, curve, fewer, total);
    TShownPoints grown = smaller.Points.WithOneMore(freeVolumes);
    if (grown.Size() == direct.Points.Size() && !grown.RepeatedLevel()) {
      const double grownError = InterpolationError(profile, grown.Mm()).Mm3;
      if (grownError < directError) {
        direct = {grown, smaller.InterpolationErrorMm3};
        directError = grownError;
      }
    }
  }
  return TableOf(profile, request, direct.Points, direct.InterpolationErrorMm3, total);
}

TSenderTable PercentTable(const TCavityProfile& profile, const TSenderRequest& request, double total) {
  const bool freeVolumes = request.Placement == TPointPlacement::Free;
  double lowerBound = 0;
  if (freeVolumes && request.Count > 2) {
    const TFloatGuard guard;
    const TSampledCurve curve = SampleCurve(profile, SearchSamples);
    guard.Check();
    lowerBound = InterpolationError(profile, MinimaxPoints(profile, curve, request.Count)).Mm3;
  }
  const TPercentChoice choice = BestPercentPoints(profile, request.Count, freeVolumes, lowerBound);
  const TPointDigits digits = PointDigitsFor(profile, request.Units, choice.Error.Mm3);
  TSenderTable table;
  table.Profile = profile;
  table.Request = request;
  table.Units = request.Units;
  table.Digits = digits;
  table.TotalMm3 = total;
  table.InterpolationErrorMm3 = choice.Error.Mm3;
  for (const TPercentPoint& p : choice.Points) {
    const TLevelVolume mm = PercentPointMm(profile, total, p);
    TSenderPoint point;
    point.LevelMm = mm.LevelMm;
    point.VolumeMm3 = mm.VolumeMm3;
    point.Level = RoundedLevelTo(mm.LevelMm, request.Units.Length, digits.Level);
    point.Volume = VolumeOfCount(VolumeCountOf(mm.VolumeMm3, request.Units.Volume, digits.Volume), digits.Volume);
    point.LevelPercent = p.Level;
    point.VolumePercent = p.Volume;
    table.Points.push_back(point);
  }
  table.WorstErrorMm3 = choice.Error.Mm3;
  table.WorstErrorLevelMm = choice.Error.LevelMm;
  table.WorstError = ShownWorstError(choice.Error.Mm3, request.Units.Volume, digits.Volume);
  table.WorstErrorPercent = ShownPercent(choice.Error.Mm3, total);
  return table;
}

} // namespace

TSenderTable SenderTable(const TCavityProfile& profile, const TSenderRequest& request) {
  CheckCount(request.Count);
  const double total = CavityTotal(profile);
  if (request.Reader == TPointReader::WholePercent)
    return PercentTable(profile, request, total);
  return DecimalTable(profile, request, total);
}

TSenderTable OptimalSenderTable(const TCavityProfile& profile, int count, TUnits units) {
  return SenderTable(profile, {count, units});
}

TSenderTable EqualHeightSenderTable(const TCavityProfile& profile, int count, TUnits units) {
  CheckCount(count);
  const double total = CavityTotal(profile);
  const int divisions = count - 1;
  std::vector<TLevelVolume> found;
  for (int i = 0; i <= divisions; ++i) {
    const double level = i == divisions ? profile.Height
                                        : static_cast<double>(static_cast<long double>(profile.Height) * i / divisions);
    found.push_back({level, VolumeAtLevel(profile, level)});
  }
  found.back().VolumeMm3 = total;
  const TSenderRequest request{count, units, TPointReader::Decimals, TPointPlacement::OnCurve};
  const double error = InterpolationError(profile, found).Mm3;
  TShownPoints shown(profile, units, PointDigitsFor(profile, units, error));
  for (std::size_t i = 0; i < found.size(); ++i) {
    const double level = shown.LevelOf(found[i].LevelMm);
    const bool full = i + 1 == found.size();
    shown.Add(level, shown.CountOf(full ? total : VolumeAtLevel(profile, shown.LevelMmOf(level))));
  }
  CheckLevelsRise(shown, count);
  return TableOf(profile, request, shown, error, total);
}

} // namespace torotare
