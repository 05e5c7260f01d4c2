#pragma once

#include "model/errors.h"
#include "model/sender_points.h"

#include <optional>
#include <string>
#include <string_view>

namespace torotare::tables {

// The forms in which a level sender's few points are written, each as the
// device's own documentation gives it (see the README).
enum class TPointFormat { Csv, Victron, EspHome, NodeRed, Json };

// csv, victron, esphome, node-red, json.
std::optional<TPointFormat> ParsePointFormat(std::string_view name);

// A table a device cannot take: too many points, or points its precision
// cannot tell apart. The message names the device's limit; the command line
// reports it as it reports a command line it cannot understand (status 2).
class EDeviceLimit : public Exception {
public:
  using Exception::Exception;
};

// Victron's GX devices take a custom shape of up to ten points between the
// implied 0 % and 100 %, but their readers (dbus-adc, dbus-ble-sensors) stop
// after nine and drop the rest without a word: nine it is, eleven in all.
inline constexpr int VictronMaxPoints = 11;

// The points with the header of the gauge table (№, level %, volume %, level,
// volume, the unit in the last two headers), as RFC 4180 CSV: CRLF, ';'
// between fields under a decimal comma, numbers in the general format with
// `decimalSeparator`.
std::string PointsCsv(const TSenderTable& table, std::string_view decimalSeparator);

// The value of Victron's custom tank shape setting (Settings/Devices/…/Shape):
// "level%:volume%" pairs of whole percentages from 1 to 99, both rising,
// separated by commas; 0 % and 100 % are implied and left out. The points
// are those searched for whole percentages (TPointReader::WholePercent): a
// table searched for another reader is searched again, for as many points.
// Raises EDeviceLimit for more than VictronMaxPoints points, or for points
// that are not whole percentages rising from 1 to 99.
std::string VictronShape(const TSenderTable& table);

// ESPHome's calibrate_linear filter with method: exact (the default method,
// least_squares, would fit one straight line through all the points), as
// datapoints "MEASURED -> TRUTH": the sensor's level in the length unit to the
// volume in the volume unit. Numbers with a point, as YAML wants. Raises
// EDeviceLimit where single precision, in which ESPHome keeps the filter,
// would move its lines from the printed points by more than a tenth of the
// points' worst error (SinglePrecisionCostMm3).
std::string EspHomeFilter(const TSenderTable& table);

} // namespace torotare::tables
