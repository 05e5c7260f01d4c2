#pragma once

#include "model/profile.h"

#include <string>

namespace torotare::view {

// Draws the cavity's outline at `scale` pixels per mm on a picture of the
// window's size and saves it as PNG under `path` (UTF-8). The file appears
// whole or not at all; a failure raises torotare::Exception naming the file.
void WriteCrossSectionPng(const TCavityProfile& profile, double scale, const std::string& path);

} // namespace torotare::view
