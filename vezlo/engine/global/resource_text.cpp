/*
 * Finds a text by number in two stages: the installed host is asked first, and the table below
 * answers when the host returns null or an empty text. The result goes into one static buffer, so
 * a pointer kept across a second call shows the later text.
 */
#include "resource_text.h"

#include "planner_host.h"
#include "text_helpers.h"

namespace vezlo {

namespace {

struct BuiltInText {
    int id;
    const char* text;
};

const BuiltInText kBuiltInTexts[] = {
    {kTextAlmanacTooOld, "WARNING!\nTHE ALMANAC FILE IS OVER 60 DAYS OLD!\n"},
    {kTextInformation, "Information"},
    {kTextHemisphereLetters, "NSWE"},
    {kTextContinue, "CONTINUE?"},
    {kTextAlmanacPattern, "alm*.*"},
    {kTextAlmanacTooFarAhead, "WARNING!\nTHE ALMANAC FILE IS OVER 60 DAYS IN ADVANCE!\n"},
    {kTextProjectPrefix, "proj"},
    {kTextSettingsFileName, "VEZLO.CFG"},
    {kTextSiteListExtension, "SPL"},
    {kTextNewSiteName, "new site"},
    {kTextSpareProjectName, "tmp$$$$$.spl"},
};

const char* BuiltInTextOf(int id) {
    for (const BuiltInText& entry : kBuiltInTexts) {
        if (entry.id == id) return entry.text;
    }
    // An empty text, not null, so the copy in LoadResourceText gives an empty result for an
    // unknown number.
    return "";
}

}  // namespace

const char* LoadResourceText(int id) {
    static char buffer[kResourceTextSize];
    const char* text = CurrentPlannerHost().ResourceText(id);
    if (text == nullptr || text[0] == '\0') text = BuiltInTextOf(id);
    BoundedCopy(buffer, text, kResourceTextSize);
    return buffer;
}

}  // namespace vezlo
