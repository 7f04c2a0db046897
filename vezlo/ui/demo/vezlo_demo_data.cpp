// Writes the planner's demo data into a folder: an almanac file of a full
// GPS and GLONASS constellation dated today (so no age warning), a site
// list with one site and one obstruction outline, and (when the folder has
// none yet) the planner's settings file pointing at that almanac.
//   vezlo_demo_data <folder>
#include <windows.h>

#include <cstdio>
#include <string>

#include "file_configuration.h"
#include "site_list.h"
#include "sky_outline.h"
#include "todays_constellation.h"
#include "text_helpers.h"

namespace {

bool WriteSiteList(const std::string& path) {
    vezlo::project list;
    list.sites.Clear();
    vezlo::SiteInfo site(47.0707, 15.4395, 350.0, "Survey mark A", "roof of the demo office", 1.0f);
    // A building to the south, up to 35 degrees above the horizon.
    site.obstructions.Append(Outline({{0, 150}, {35, 150}, {35, 210}, {0, 210}}));
    list.sites.Append(site);
    list.currentSite = 0;
    vezlo::BoundedCopy(list.currentSiteName, site.name, vezlo::kSiteNameSize);
    return list.WriteSiteList(path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vezlo_demo_data <folder>\n");
        return 2;
    }
    char folder[MAX_PATH] = {};
    if (GetFullPathNameA(argv[1], MAX_PATH, folder, nullptr) == 0) return 1;
    std::string dir = folder;
    if (dir.back() != '\\') dir += '\\';
    CreateDirectoryA(dir.c_str(), nullptr);

    std::string almanac = dir + TodaysAlmanacName();
    TodaysConstellation().Write(almanac);
    if (!WriteSiteList(dir + "demo.SPL")) return 1;

    std::string settingsPath = dir + "VEZLO.CFG";
    if (GetFileAttributesA(settingsPath.c_str()) == INVALID_FILE_ATTRIBUTES) {
        vezlo::fileConfiguration settings(settingsPath.c_str());
        settings.SetDefaults();
        const vezlo::SettingsRecord& s = settings.settings;
        settings.SetValues(s.mode, s.displayTime, s.cutOff, s.obstructions, s.timeBar, 1, 1, almanac.c_str(), 0);
    }
    std::printf("%s\n", dir.c_str());
    return 0;
}
