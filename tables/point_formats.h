#pragma once

#include "model/errors.h"
#include "model/sender_points.h"
#include "model/tank.h"
#include "tables/columns.h"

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

// The points as a column-model table with the gauge table's columns: №,
// level %, volume %, level and volume (the unit in the last two headers),
// each point as it is shown.
TTable PointsTable(const TSenderTable& table);

// The same as RFC 4180 CSV: CRLF, ';' between fields under a decimal comma,
// numbers in the general format of `numbers` (the table's own units).
std::string PointsCsv(const TSenderTable& table, const TNumberFormat& numbers);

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

// One JSON object: the tank's inputs (when given) in the length unit, the
// units, the height and total, the columns and the rows as JSON numbers, and
// the worst interpolation error. Raises nothing.
std::string PointsJson(const TSenderTable& table, const std::optional<TTank>& tank = std::nullopt);

// A Node-RED flow of one node of node-red-contrib-tank-volume, tank type
// "Custom (table)", whose custom table holds the points (height in the length
// unit, volume in the volume unit), ready for Node-RED's Import. Raises
// EDeviceLimit for imperial gallons, which the node's units (those of the
// convert-units package) do not have.
std::string NodeRedFlow(const TSenderTable& table);

// The points as a program writes them in `form`, with a line end after the
// last line; without a form, the table tab-separated and a line with the
// largest error of the straight lines between the points. `tank` gives the
// JSON form its inputs. Raises as the form's function.
std::string PointsText(const TSenderTable& table, std::optional<TPointFormat> form, const TNumberFormat& numbers,
                       const TTank& tank);

} // namespace torotare::tables
