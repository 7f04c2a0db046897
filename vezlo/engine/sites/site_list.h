#pragma once
// The planner's site-list document (files with the extension SPL): the
// sites of one list with the current site. Current layout (little-endian):
//   0  7 bytes  the signature "O_V+A_V", no terminator
//   7  int16    index of the current site
//   9  ...      the sites one after another in their binary form (SiteInfo)
// The older layout (old_site_list.h) is read too; files are always
// written in the current one.
#include "a_heap_mass.h"
#include "a_list.h"
#include "a_string.h"
#include "site_info.h"

#include <cstdint>

namespace vezlo {

constexpr char kSiteListSignature[] = "O_V+A_V";
constexpr int kSiteListSignatureLength = 7;
constexpr int kProjectPathSize = 260;  // at most 259 characters

class project {
public:
    // A new list: the first free name "proj0001.SPL" .. "proj9998.SPL" in
    // the program's directory (else "tmp$$$$$.spl" there) and one default
    // site.
    project();
    // Opens a site-list file; loadFailed is 1 when it could not be read (or
    // the path does not fit fileName), and then the list is empty.
    explicit project(const char* path);
    project(const project& other) = default;
    project& operator=(const project& other) = default;

    // Reads the file in either layout, appending its sites. True when at
    // least one site was read. currentSite is held within the list read
    // (a negative index gives 0, one past the end the last site).
    bool ReadSiteList(const char* path);
    // Writes the current layout (whatever `signature` holds). True when
    // every byte was written.
    bool WriteSiteList(const char* path) const;

    char fileName[kProjectPathSize];
    char signature[8];               // first 7 bytes read from the file
    AList<SiteInfo> sites;
    AHeapMass<int> selection{10, 10};  // site indices selected in the editor
    AList<AString> siteNames;        // names kept with that selection
    int16_t currentSite;
    char currentSiteName[kSiteNameSize];
    int32_t loadFailed;
    uint8_t modified;
};

// 1 for the current layout, 0 for the old layout of plausible size, -1
// when the file cannot be opened or has an implausible old-layout size.
int ProbeSiteListFormat(const char* path);

}  // namespace vezlo
