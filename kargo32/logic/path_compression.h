#pragma once
// A folder path shortened to fit a width: the drive part, "..." and as many
// of the last components as fit ("C:\...\Survey\Sessions", "C:\...\Sessions",
// down to "C:\..."), as a pane's caption bar shows its current folder.
#include <functional>
#include <string>

// `widthOf` measures a text (pixels in the caption's font); `available` is
// the room in the same unit. The path itself when it fits.
std::string CompressPath(const std::string& path, int available, const std::function<int(const std::string&)>& widthOf);
