#include "output_pieces.h"

#include "download_engine.h"
#include "engine_types.h"
#include "file_table.h"
#include "sub_file_entry.h"

#include <algorithm>
#include <cstring>

void NameFirstOutput(DownloadEngine& engine, char letter) { engine.outputNames[kOutputB][0] = letter; }

namespace {

// The 13 name bytes of a piece (the caller's record keeps the rest).
void SetName(OutputDescriptor& out, const char* name) {
    char bytes[13] = {};
    std::memcpy(bytes, name, strnlen(name, 12));
    std::memcpy(out.name, bytes, sizeof bytes);
}

// The first 10 characters of a text, as the name of a piece.
struct ShortName {
    explicit ShortName(const char* from) { std::memcpy(text, from, strnlen(from, 10)); }
    char text[11] = {};
};

void Serve(OutputDescriptor& out, const unsigned char* data, int length, int mode) {
    out.data = reinterpret_cast<const char*>(data);
    out.length = static_cast<int16_t>(length);
    out.openMode = static_cast<int16_t>(mode);
}

// The mode cell of `slot`; the next piece of that output appends.
int TakeMode(SessionOutputs& o, OutputSlot slot) {
    int mode = o.mode[slot];
    o.mode[slot] = kOpenAppend;
    return mode;
}

// The pending piece of `slot` under `name`, its mode cell then appending.
bool ServeCell(SessionOutputs& o, OutputDescriptor& out, OutputSlot slot, const char* name) {
    if (o.pending[slot] <= 0) return false;
    Serve(out, OutputBuffer(o, slot), o.length[slot], TakeMode(o, slot));
    SetName(out, name);
    return true;
}

bool IsUEntry(DownloadEngine& engine, int index) {
    if (!engine.subFiles.Has(index)) return false;
    return reinterpret_cast<const SubFileEntry*>(engine.subFiles.At(index))->measurementName[0] == 'U';
}

// O and T: a pending piece appends; a re-sent header rewinds and the next
// piece of a later download creates the file anew.
bool ServeSharedOutput(SessionOutputs& o, OutputDescriptor& out, OutputSlot slot, HeaderResend resend,
                       const char* name) {
    if (o.pending[slot] <= 0 && o.resendPending[resend] <= 0) return false;
    int mode;
    if (o.resendPending[resend] > 0) {
        mode = o.resendMode[resend];
        o.mode[slot] = kOpenCreate;
        o.resendPending[resend] = 0;
    } else {
        mode = TakeMode(o, slot);
    }
    Serve(out, o.bc, o.length[slot], mode);
    SetName(out, name);
    return true;
}

}  // namespace

void NextOutputChunk(DownloadEngine& engine, OutputDescriptor& out, int index) {
    SessionOutputs& o = engine.outputs;
    char (*names)[kOutputNameSize] = engine.outputNames;
    const bool fileSystem = IsFileSystemEngine(engine.engineType);
    out.length = -1;

    if (o.pending[kOutputB] > 0 || o.resendPending[kResendPositionHeader] > 0) {
        int mode = kOpenCreate;
        if (o.pending[kOutputB] > 0) {
            int16_t& cell = names[kOutputB][0] == 'B' ? o.mode[kOutputB] : o.cMode;
            mode = cell;
            cell = kOpenAppend;
        }
        if (o.resendPending[kResendPositionHeader] > 0) {
            // Served once: a later call must not rewind the file again.
            mode = o.resendMode[kResendPositionHeader];
            o.resendPending[kResendPositionHeader] = 0;
        }
        Serve(out, o.bc, o.length[kOutputB], mode);
        SetName(out, names[kOutputB]);
        return;
    }
    if (ServeCell(o, out, kOutputE, names[kOutputE])) return;
    if (ServeCell(o, out, kOutputS, names[kOutputS])) {
        // Every S piece of a 'U' entry creates its file anew.
        if (fileSystem && IsUEntry(engine, index)) o.mode[kOutputS] = kOpenCreate;
        return;
    }
    if (ServeCell(o, out, kOutputD, names[kOutputD])) return;
    if (ServeCell(o, out, kOutputN, names[kOutputN])) return;
    // The Ion-file name the session-file decoder put into slot 5.
    if (ServeCell(o, out, kOutputA, fileSystem ? ShortName(names[kOutputN]).text : names[kOutputA])) {
        if (fileSystem) o.mode[kOutputA] = kOpenCreate;
        return;
    }
    if (o.pending[kOutputP] > 0) {
        if (fileSystem) names[kOutputP][0] = 'M';
        const FileEntry* entry = TableEntry(engine, index);
        const bool entryName = index >= engine.fileCount || engine.engineType <= kEngineRnwXvi;
        ServeCell(o, out, kOutputP,
                  entryName ? ShortName(entry ? entry->outputBaseName : engine.currentEntry.outputBaseName).text
                            : names[kOutputP]);
        return;
    }
    if (ServeSharedOutput(o, out, kOutputO, kResendVectorHeader, names[kOutputO])) return;
    ServeSharedOutput(o, out, kOutputT, kResendTHead, names[kOutputT]);
}

void EmitBFilePiece(DownloadEngine& engine) {
    SessionOutputs& o = engine.outputs;
    BFileAssembly& b = engine.bFile;
    const int type = engine.engineType;
    BeginOutputPiece(o, kOutputB);
    unsigned char bytes[kBFileHeaderSize];
    if (!b.headerSent) {
        b.headerSent = true;
        BFileIdentity& identity = engine.identity.header;
        if (type == kEngineRov250 || (IsFileSystemEngine(type) && engine.localMode)) {
            // The header's own program text is kept and becomes the
            // identification text.
            std::memset(identity.programText, 0, sizeof identity.programText);
            std::memcpy(identity.programText, b.header.programText, 21);
        } else {
            std::memset(b.header.programText, 0, sizeof b.header.programText);
            std::memcpy(b.header.programText, identity.programText,
                        std::min(sizeof b.header.programText, std::strlen(identity.programText)));
        }
        EncodeBFileHeader(b.header, bytes);
        AppendOutput(o, kOutputB, bytes, static_cast<int>(kBFileHeaderSize));
        if (type == kEngineRov250 || type == kEngineArvena) return;
    }
    int satellites = b.epoch.satCount;
    if (satellites < 0) satellites = 0;
    if (satellites > kEpochSatellitesMax) satellites = kEpochSatellitesMax;
    int blocks = b.header.blockCount;
    if (blocks < 1) blocks = 1;
    if (blocks > kMaxObsBlocks) blocks = kMaxObsBlocks;
    BFileEpoch epoch = b.epoch;
    epoch.satCount = static_cast<int8_t>(satellites);
    unsigned char epochBytes[kBFileEpochSize];
    EncodeBFileEpoch(epoch, epochBytes);
    AppendOutput(o, kOutputB, epochBytes, static_cast<int>(kBFileEpochSize));
    unsigned char record[kRawDataSize];
    for (int i = 0; i < satellites; ++i) {
        EncodeSatelliteRecord(b.satellites[i], blocks, record);
        AppendOutput(o, kOutputB, record, static_cast<int>(SatelliteRecordSize(blocks)));
    }
}
