#pragma once

// Room to open files, which a program that draws text needs before it starts
// Qt: fontconfig reads its configuration file by file and the platform plugin
// is loaded from one. Short of room, fontconfig prints its own error and
// leaves every text a black bar, and Qt aborts without a platform; the
// program says so in one line instead, before it writes anything.

namespace torotare::platform {

// The files fonts and the platform need open at once, besides the program's
// own and the output being written, with a margin.
inline constexpr int FilesToDraw = 5;

// How many more files this process can open now, counted up to `wanted`.
int FreeFileDescriptors(int wanted);

// Raises torotare::Exception when fewer than FilesToDraw files can be opened,
// naming the limit of open files and what to raise it to.
void CheckRoomToDraw();

} // namespace torotare::platform
