#pragma once

// The stop valve's real fill limit and the float gauge's table as printed.

#include "tables/text_output.h"
#include "model/float_gauge.h"
#include "model/stop_valve.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace torotare::tables {

void WriteStopValveTable(std::FILE* out, const TStopValveTable& table, TOutputFormat format,
                         std::string_view decimalSeparator);
void WriteFloatTable(std::FILE* out, const TFittedFloatGauge& gauge, TOutputFormat format,
                     std::string_view decimalSeparator);
void WriteStopValveWorkbook(const std::string& path, const TStopValveTable& table, std::string_view decimalSeparator);

} // namespace torotare::tables
