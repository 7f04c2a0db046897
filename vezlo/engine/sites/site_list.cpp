/*
 * Loads and saves the list of sites and tells which layout a file has. The path constructor calls
 * ReadSiteList, which looks for the signature and otherwise rewinds and tries the older layout.
 * Only after a successful read are the current site's name fields filled, because only then does
 * currentSite surely index a site. ProbeSiteListFormat makes the same choice by signature but
 * judges an older file by its size alone.
 */
#include "site_list.h"

#include "binary_stream.h"
#include "old_site_list.h"
#include "path_helpers.h"
#include "planner_host.h"
#include "resource_text.h"
#include "text_helpers.h"

#include <cctype>
#include <cstring>
#include <fstream>

namespace vezlo {

namespace {

// Only the file's bytes are raised to upper case, so "o_v+a_v" passes too, and the constant itself
// must stay in upper case.
bool IsCurrentSignature(const unsigned char* bytes) {
    for (int i = 0; i < kSiteListSignatureLength; ++i) {
        if (std::toupper(bytes[i]) != static_cast<unsigned char>(kSiteListSignature[i])) return false;
    }
    return true;
}

// Errors are cleared first because seeking fails on a stream in a failed state. The position is
// left at the start, where both callers go on to read the signature; a failed tellg gives -1 and
// so size 0.
std::uintmax_t StreamSize(std::istream& in) {
    in.clear();
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    return size > 0 ? static_cast<std::uintmax_t>(size) : 0;
}

}  // namespace

project::project() : fileName{}, signature{}, currentSite(0), currentSiteName{}, loadFailed(0), modified(0) {
    char directory[kPathSize];
    BoundedCopy(directory, PathInProgramDir(""), kPathSize);
    // The dot is already in place and the loaded extension goes behind it, hence the one extra
    // byte in the buffer.
    char extension[kResourceTextSize + 1] = ".";
    BoundedCopy(extension + 1, LoadResourceText(kTextSiteListExtension), kResourceTextSize);
    const char* free = FirstFreeProjectName(directory, extension);
    BoundedCopy(fileName, free != nullptr ? free : JoinPath(directory, LoadResourceText(kTextSpareProjectName)),
                kProjectPathSize);
    SiteInfo first;
    sites.Append(first);
    BoundedCopy(currentSiteName, first.name, kSiteNameSize);
    // Index 0 is the default site just appended, matching currentSite and the one name stored
    // next.
    selection.Add(0);
    siteNames.Append(AString(currentSiteName));
}

project::project(const char* path)
    : fileName{}, signature{}, currentSite(0), currentSiteName{}, loadFailed(0), modified(0) {
    selection.Add(0);
    // A path cut to fit would save to another file: such a path is refused.
    if (path == nullptr || std::strlen(path) >= sizeof fileName) {
        loadFailed = 1;
        return;
    }
    BoundedCopy(fileName, path, kProjectPathSize);
    bool read;
    {
        // The inner block ends the life of this object right after the read.
        QuietFileErrorScope quiet;
        read = ReadSiteList(path);
    }
    if (!read) {
        loadFailed = 1;
        return;
    }
    // A true result guarantees at least one site and a currentSite within the list, so At gets a
    // valid index.
    SiteInfo* current = sites.At(currentSite);
    siteNames.Append(AString(current->name));
    BoundedCopy(currentSiteName, current->name, kSiteNameSize);
}

bool project::ReadSiteList(const char* path) {
    if (path == nullptr) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::uintmax_t size = StreamSize(in);
    unsigned char head[kSiteListSignatureLength] = {};
    bool full = ReadBytes(in, head, kSiteListSignatureLength);
    // Clearing all 8 bytes supplies the terminator behind the 7 copied ones.
    std::memset(signature, 0, sizeof signature);
    std::memcpy(signature, head, kSiteListSignatureLength);
    if (full && IsCurrentSignature(head)) {
        int16_t index = 0;
        if (!ReadInt16(in, index)) return false;
        for (;;) {
            // A new site is needed on each pass because Read appends outlines. End of file and an
            // unreadable site both end the loop; the sites before it are kept and the partial one
            // is dropped.
            SiteInfo site;
            if (!site.Read(in)) break;
            if (sites.Append(site) == 0) break;
        }
        if (sites.Count() == 0) return false;
        // The index comes from the file: held within the list read.
        if (index < 0) index = 0;
        // With 3 sites read, a stored index of 5 becomes 2.
        if (index >= sites.Count()) index = static_cast<int16_t>(sites.Count() - 1);
        currentSite = index;
        return true;
    }
    // A file shorter than the signature can leave the stream failed, and then the seek would not
    // work without the clear. The older layout starts with its count at byte 0, so reading must
    // begin there again.
    in.clear();
    in.seekg(0, std::ios::beg);
    if (!ReadOldSiteList(in, size, sites)) return false;
    currentSite = 0;
    return true;
}

bool project::WriteSiteList(const char* path) const {
    if (path == nullptr) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // A failed open needs no check of its own: the stream is then in a failed state, which the
    // test after this write reports.
    WriteBytes(out, reinterpret_cast<const unsigned char*>(kSiteListSignature), kSiteListSignatureLength);
    if (!out.good()) return false;
    WriteInt16(out, currentSite);
    for (const Node<SiteInfo>* node = sites.HeadNode(); node != nullptr; node = node->next) {
        if (!node->element.Write(out)) return false;
    }
    // Buffered bytes may fail only when they reach the file, and the destructor could not report
    // that, so they are flushed before the state is tested.
    out.flush();
    return out.good();
}

int ProbeSiteListFormat(const char* path) {
    if (path == nullptr) return -1;
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1;
    std::uintmax_t size = StreamSize(in);
    unsigned char head[kSiteListSignatureLength] = {};
    if (ReadBytes(in, head, kSiteListSignatureLength) && IsCurrentSignature(head)) return 1;
    if (size == 0) return -1;
    // The first byte is the older layout's site count. For 2 sites the size must lie from 1783 +
    // 1210 = 2993 up to 3248.
    return IsPlausibleOldSiteListSize(head[0], size) ? 0 : -1;
}

}  // namespace vezlo
