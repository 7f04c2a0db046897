/*
 * Copies the receiver's identification into the B-File header, so the identification must have
 * been filled in before.
 */
#include "bfile_header_identity.h"

#include "download_engine.h"

#include <cstring>

namespace {
template <std::size_t N>
void CopyText(char (&field)[N], const char* text) {
    std::memset(field, 0, N);
    std::size_t length = std::strlen(text);
    // A text of N or more characters fills the whole field and leaves no NUL in it.
    std::memcpy(field, text, length < N ? length : N);
}
}  // namespace

void FillBFileHeaderIdentity(DownloadEngine& engine) {
    const BFileIdentity& id = engine.identity.header;
    BFileHeader& h = engine.bFile.header;
    CopyText(h.versionText, id.versionText);
    h.versionNumber = id.versionNumber;
    CopyText(h.receiverType, id.receiverType);
    CopyText(h.channelText, id.channelText);
    CopyText(h.navVersion, id.navVersion);
    const ReceiverIdentity& r = engine.identity;
    // An observation kind of 0 means none was identified. Kind and block count are both chosen by
    // that same test, so they come from the same pair.
    h.obsKind = static_cast<int16_t>(r.observationKind != 0 ? r.observationKind : r.defaultKind);
    h.blockCount = static_cast<int8_t>(r.observationKind != 0 ? r.blockCount : r.defaultBlockCount);
}
