#pragma once
// The converter's first settings for its demo folder: both pages read the
// demo sets from the folder and write into its subfolder CONVERTED, so that
// no conversion, not even one of a converted file back again, writes over a
// demo file unless the user points an output there.
#include <string>

extern const char kDemoOutputFolder[];  // "CONVERTED"

// Writes the settings file `path` for the demo folder `folder` (with its
// trailing backslash) and makes the output subfolder.
void WriteDemoSettings(const std::string& path, const std::string& folder);
