#include "dumped_session_letters.h"

#include "block_transfer.h"
#include "download_engine.h"
#include "file_table.h"
#include "local_file_names.h"
#include "output_names.h"
#include "session_file_head.h"
#include "session_header.h"
#include "wendel32.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Where a listed session file stands in the receiver's order: a dump's
// name is the receiver's number of its session ("%u.gxx", written by the
// memory-dump action), which a folder may list in any order ("10.gxx"
// before "2.gxx"); other names (the numbered files, whose names say nothing
// sure about the receiver's list) keep the folder's order, after the dumps.
long ReceiverOrder(DownloadEngine& engine, int position) {
    const long number = DumpedSessionNumber(TableEntry(engine, position)->receiverFileName);
    return number >= 0 ? number : LONG_MAX;
}

bool IsListedSession(DownloadEngine& engine, int position) {
    const FileEntry* entry = TableEntry(engine, position);
    return entry && std::memcmp(entry->sessionType, WENDEL32_TYPE_GEODETIC, 8) == 0;
}

}  // namespace

void GiveDumpedSessionLetters(DownloadEngine& engine) {
    if (engine.naming.lettersGivenAtOnce) return;
    int positions[kSessionLettersMax];
    int count = 0;
    for (int i = 0; i < engine.fileCount && count < kSessionLettersMax; ++i)
        if (IsListedSession(engine, i)) positions[count++] = i;
    std::stable_sort(positions, positions + count,
                     [&](int a, int b) { return ReceiverOrder(engine, a) < ReceiverOrder(engine, b); });
    SessionLetterSequence letters(engine);
    for (int k = 0; k < count; ++k) {
        SessionFileHead head;
        BlockSessionHeader header;
        if (ReadSessionFileHeadAt(engine, TableEntry(engine, positions[k])->receiverFileName, head, false) != 0 ||
            DecodeBlockSessionHeader(head.bytes, sizeof head.bytes, head.littleEndian, header) != 0)
            continue;
        letters.Next(SessionHeaderOf(header), positions[k]);
    }
}
