#pragma once
// The older site-list layout, read only:
//   0     1 byte    N, unsigned: number of sites (at most 99)
//   1     1782      99 directory entries of 18 bytes: the name in 17
//                   characters (blank-padded), one byte whose low 7 bits
//                   give the record slot
//   1783  605 each  site records; slot s begins at 1783 + s * 605
// A file is plausible only when its size lies in
// [1783 + 605 N, 1783 + 605 N + 256).
#include "a_list.h"
#include "site_info.h"

#include <cstdint>
#include <istream>

namespace vezlo {

constexpr int kOldDirectoryEntries = 99;
constexpr int kOldDirectoryEntrySize = 18;
constexpr int kOldDirectorySize = kOldDirectoryEntries * kOldDirectoryEntrySize;  // 1782
constexpr int kOldRecordsOffset = 1 + kOldDirectorySize;                         // 1783
static_assert(kOldRecordsOffset == 1783, "count byte and directory");

// Whether a file of this size can hold N sites in the old layout (N above
// the directory's 99 entries never can).
bool IsPlausibleOldSiteListSize(int siteCount, std::uintmax_t fileSize);

// Reads the old layout from the start of the stream, whose total size is
// fileSize, appending every good site. True when at least one site was
// read.
bool ReadOldSiteList(std::istream& in, std::uintmax_t fileSize, AList<SiteInfo>& sites);

// The outlines of one old record (offset 134 on), appended to the site.
void ReadOldOutlines(const unsigned char* record, SiteInfo& site);

}  // namespace vezlo
