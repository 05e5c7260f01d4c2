#pragma once

// The JSON forms of a level sender's points, written by Qt's JSON classes
// (QtCore). Only builds with Qt (TOROTARE_GUI) compile this file, into
// torotare_tables_json; the rest of tables/ stays free of Qt.

#include "model/sender_points.h"
#include "model/tank.h"

#include <optional>
#include <string>

namespace torotare::tables {

// One object: the tank's inputs (when given) in the length unit, the units,
// the height and total, the columns and the rows as JSON numbers, and the
// worst interpolation error. Raises nothing.
std::string PointsJson(const TSenderTable& table, const std::optional<TTank>& tank = std::nullopt);

// A Node-RED flow of one node of node-red-contrib-tank-volume, tank type
// "Custom (table)", whose custom table holds the points (height in the length
// unit, volume in the volume unit), ready for Node-RED's Import. Raises
// EDeviceLimit for imperial gallons, which the node's units (those of the
// convert-units package) do not have.
std::string NodeRedFlow(const TSenderTable& table);

} // namespace torotare::tables
