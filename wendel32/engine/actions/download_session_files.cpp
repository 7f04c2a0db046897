// Action 5 of the receivers that list files (engine types 13-18): a plain
// file is received unchanged; a session's sub-files (header 'Y', ephemeris
// 'E', 'M', 'D', the measurement file 'R', 'U' or 'V', and 'W') are asked
// for one by one, each received by the transport server and decoded while
// it arrives. Locally the same files are read from the source folder or
// named for the caller to copy. The handhelds' almanac and ionosphere
// entries are answered from text queries.
#include "decoding_resets.h"
#include "download_action.h"
#include "output_names.h"
#include "session_decoders.h"
#include "session_information_file.h"
#include "session_store.h"
#include "tagged_session_decoding.h"
#include "text_answers.h"
#include "text_commands.h"

#include <cstring>
#include <string>

namespace {

// Bytes of a measurement file whose decoding failures end the download;
// later ones are a skipped record.
constexpr long kMeasurementGraceBytes = 8;
constexpr int kHandheldAlmanacBytes = 2240;
constexpr int kIonosphereAnswerBytes = 89;

// What one index resolves to during a single call. SessionOf builds it anew for each command and
// each analysis, so no pointer is kept between calls. A null sub marks a plain file, and a null
// entry makes the callers answer kAnswerBadAction.
struct Session {
    const FileEntry* entry = nullptr;
    SubFileEntry* sub = nullptr;
    bool tolvar2 = false;
    bool tolvar4 = false;
    char kind = 0;  // 'R', 'U' or 'V'; 0 without a measurement file
};

Session SessionOf(DownloadEngine& engine, int index) {
    Session s;
    s.entry = TableEntry(engine, index);
    s.sub = SubFileAt(engine, index);
    if (s.entry) {
        s.tolvar2 = IsTolvar2Entry(*s.entry);
        s.tolvar4 = IsTolvar4Entry(*s.entry);
    }
    if (s.sub) s.kind = s.sub->measurementName[0];
    return s;
}

bool Has(const char* name) { return name && name[0] != '\0'; }

bool IsHandheldOrArvena(int type) { return type == kEngineRov250 || type == kEngineArvena; }

// Sessions whose download answers are not checked.
bool Unchecked(const DownloadEngine& engine, const Session& s) {
    return IsHandheldOrArvena(engine.engineType) || s.kind == 'U' || s.kind == 'R';
}

// Narrower than kind 'U' alone: on an engine that is not a file system one, a 'U' file gets no
// closing pieces and is decoded as 'V', or as 'R' on a handheld or Arvena.
bool IsUSession(const DownloadEngine& engine, const Session& s) {
    return IsFileSystemEngine(engine.engineType) && s.kind == 'U';
}

// The sizes of the sub-files win over the listed text. sizeText is read as decimal, and strtol
// turns text without digits into 0, so PercentOf can be given a total of 0.
long TotalSize(const Session& s) {
    if (s.sub && s.sub->totalSize > 0) return static_cast<long>(s.sub->totalSize);
    return s.entry ? std::strtol(s.entry->sizeText, nullptr, 10) : 0;
}

// The analysis runs after a skipped step too, and this flag is how AnalyzeLive knows that
// engine.answer holds nothing for it.
int Skip(DownloadEngine& engine) {
    engine.download.stepSkipped = true;
    return kStepSkip;
}

int Download(DownloadEngine& engine, const char* name) {
    return SendOr(BuildDownloadSentence(engine.command, engine.engineType, engine.fastLink != 0, name),
                  kAnswerUnusable);
}

// A code-5 step: the file's size is counted and its share of the entry
// passed as cmdLen.
int Transfer(DownloadEngine& engine, const Session& s, const char* name, long size, int share = -1) {
    // The whole size is added before the first byte arrives, and UpdateProgress takes the current
    // file out again. Changing one of the two without the other makes the progress jump.
    engine.earlierFilesBytes += static_cast<int32_t>(size);
    engine.download.currentFileSize = static_cast<int32_t>(size);
    engine.currentFileConsumed = 0;
    SetTextCommand(engine.command, name, "", static_cast<int>(size));
    // A share of -1 stands for all files counted so far: with 1000 bytes counted earlier, a file
    // of 3000 and a total of 10000, PercentOf gets 4000 and 10000.
    engine.command.length = share >= 0 ? share : PercentOf(engine.earlierFilesBytes, TotalSize(s));
    return kStepXmodem;
}

// An ionosphere entry sends its one query whatever the step. An almanac takes two steps: step 0
// sends the query without naming an expected answer, and the next one receives the block.
int HandheldCommand(DownloadEngine& engine, int step, int index) {
    StepCommand& c = engine.command;
    if (IsIonosphereEntry(engine, index)) {
        SetTextCommand(c, "$PBVNQ,ION\r\n", "$PBVNR,ION,", kIonosphereAnswerBytes);
        return kStepSend;
    }
    if (step == 0) {
        SetTextCommand(c, engine.engineType == kEngineRov250 ? "$PSNKCMD,ALM\r\n" : "$PBVNQ,SAL\r\n", "", 0);
        return kStepSend;
    }
    c.length = 100;
    c.answerMode = kHandheldAlmanacBytes;
    return kStepBlock;
}

// Steps come in pairs, an even one asking for a file and the odd one after it receiving it: 0 and
// 1 for the header, then 'E', 'M', 'D', the measurement file and 'W'. A file that the session
// lacks must be skipped in both halves, or a transfer would start without a request.
int SessionCommand(DownloadEngine& engine, int step, const Session& s) {
    const int type = engine.engineType;
    const SubFileEntry& f = *s.sub;
    const bool rov = type == kEngineRov250;
    const bool noHeaderStep = IsHandheldOrArvena(type) || s.kind == 'U';
    StepCommand& c = engine.command;
    switch (step) {
    case 0:
        StartDownload(engine);
        if (!Has(f.headerName)) return noHeaderStep ? Skip(engine) : kAnswerNoHeaderFile;
        return Download(engine, f.headerName);
    case 1:
        if (noHeaderStep || !Has(f.headerName)) return Skip(engine);
        return Transfer(engine, s, f.headerName, f.headerSize, PercentOf(f.headerSize, TotalSize(s)));
    case 2: return s.tolvar2 || !Has(f.ephemerisName) ? Skip(engine) : Download(engine, f.ephemerisName);
    case 3:
        return s.tolvar2 || !Has(f.ephemerisName) ? Skip(engine) : Transfer(engine, s, f.ephemerisName, f.ephemerisSize);
    case 4: return Has(f.mName) ? Download(engine, f.mName) : Skip(engine);
    case 5: return Has(f.mName) ? Transfer(engine, s, f.mName, f.mSize) : Skip(engine);
    case 6:
        if (Has(f.dName)) return Download(engine, f.dName);
        if (!rov) return Skip(engine);
        // A Rov250 without a 'D' file uses the idle pair of steps to send HANDON twice, with
        // different answer lengths. The matching HANDOFF goes out at step 10 when there is no 'W'
        // file.
        SetTextCommand(c, "$PSNKCMD,HANDON\r\n", "", 0);
        return kStepSend;
    case 7:
        if (Has(f.dName)) return Transfer(engine, s, f.dName, f.dSize);
        if (!rov) return Skip(engine);
        SetTextCommand(c, "$PSNKCMD,HANDON\r\n", "", -2);
        return kStepSend;
    case 8:
        if (Has(f.measurementName)) return Download(engine, f.measurementName);
        return s.tolvar2 ? Skip(engine) : kAnswerNoMeasurementFile;
    case 9:
        if (s.tolvar2 || f.measurementSize <= 0 || !Has(f.measurementName)) return Skip(engine);
        if (IsUSession(engine, s)) {
            // Armed once per transfer, because DecodeMeasurement is entered many times for one
            // file and steers by these two fields. They must be set before its first call.
            engine.download.decodeState = kDecodeCollecting;
            engine.download.closingPiece = 0;
        }
        ResetOutputModes(engine.outputs);
        return Transfer(engine, s, f.measurementName, f.measurementSize);
    case 10:
        if (Has(f.wName)) return Download(engine, f.wName);
        if (!rov) return kAnswerNoMeasurementFile;
        SetTextCommand(c, "$PSNKCMD,HANDOFF\r\n", "", -2);
        return kStepSend;
    default:
        return Has(f.wName) ? Transfer(engine, s, f.wName, f.wSize) : Skip(engine);
    }
}

int Command(DownloadEngine& engine, int step, int index) {
    // Cleared here so that the skip of an earlier step can't mark this one.
    engine.download.stepSkipped = false;
    const int type = engine.engineType;
    if (IsHandheldOrArvena(type) && (IsAlmanacEntry(engine, index) || IsIonosphereEntry(engine, index)))
        return HandheldCommand(engine, step, index);
    const Session s = SessionOf(engine, index);
    if (!s.entry) return kAnswerBadAction;
    if (!IsSessionEntry(*s.entry) || !s.sub) {
        if (step == 0) {
            StartDownload(engine);
            return SendOr(BuildDownloadSentence(engine.command, type, engine.fastLink != 0, s.entry->receiverFileName,
                                                type == kEngineRov250),
                          kAnswerUnusable);
        }
        return Transfer(engine, s, s.entry->receiverFileName, TotalSize(s), 100);
    }
    return SessionCommand(engine, step, s);
}

// ---- Analyses ---------------------------------------------------------------

int CheckAck(DownloadEngine& engine) {
    const char* answer = reinterpret_cast<const char*>(engine.answer);
    bool ack = engine.engineType == kEngineRov250 ? HasHandheldAck(answer) : HasAck(answer);
    return ack ? kAnswerDone : kAnswerNoDownloadAck;
}

std::string AnswerText(const DownloadEngine& engine) {
    // After a transfer the answer is the path of the received file, which AnalyzeLive hands to the
    // decoders. The text is cut by receivedLength, not by a terminator, so the length must not be
    // negative: it would become a huge size.
    return std::string(reinterpret_cast<const char*>(engine.answer), static_cast<std::size_t>(engine.receivedLength));
}

// The session's header file (or, without one, its listed entry) makes the
// current entry, its names and its S text.
int OpenSession(DownloadEngine& engine, const Session& s, const char* headerPath, OutputDescriptor* out, int index) {
    // What the session before left behind is cleared first; after DecodeHeaderFile these resets
    // could wipe what the header has just set.
    ResetOutputModes(engine.outputs);
    ResetFileDecoding(engine);
    ResetSessionDecoding(engine);
    FileEntry entry;
    // Header decoding works on a copy. MakeCurrentEntry gets it only after success, so a header
    // that can't be read does not become the current entry.
    std::memcpy(&entry, s.entry, sizeof entry);
    if (!headerPath) {
        StartSessionWithoutInformation(engine, *s.sub, entry);
        MakeCurrentEntry(engine, index, entry);
        return kAnswerDone;
    }
    int r = DecodeHeaderFile(engine, index, headerPath, entry);
    if (r == kAnswerUnusable || r == kAnswerEntryUnreadable) return kAnswerNoHeaderFile;
    if (r != 0) return r;
    MakeCurrentEntry(engine, index, entry);
    FormatSiteInformation(engine);
    ReturnNextPiece(engine, out, index);
    return kAnswerDone;
}

// Progress from the counted files and what is consumed of the current one.
void UpdateProgress(DownloadEngine& engine, const Session& s) {
    // With 4000 bytes counted, a current file of 3000 and 1500 of it consumed, done is 4000 - 3000
    // + 1500 = 2500. The cast on the first operand keeps the whole sum in 64 bits.
    long long done = static_cast<long long>(engine.earlierFilesBytes) - engine.download.currentFileSize +
                     engine.currentFileConsumed;
    engine.progress = PercentOf(done, TotalSize(s));
}

// The closing pieces of a 'U' file: the C-File head, then the re-sent O
// head, the re-sent T head and the collected almanac, one per call.
int ClosingPiece(DownloadEngine& engine, OutputDescriptor* out, bool& wholePiece) {
    // closingPiece 0 and 1 are the two heads, and from 2 on it is the almanac index plus 2. With
    // both heads sent and two almanacs collected, the calls yield C head, O head, T head, almanac
    // 0 and almanac 1; only the last returns kAnswerDone.
    DownloadState& d = engine.download;
    if (d.decodeState == kDecodeCHead) {
        if (TaggedStreamNeedsCHead(engine)) PrepareCFileHead(engine);
        d.decodeState = kDecodeClosing;
        return kAnswerLoop;
    }
    // A head with nothing to send is passed over within the same call, so it does not cost the
    // caller an empty round.
    while (d.closingPiece < 2) {
        bool sent = d.closingPiece == 0 ? ResendVectorHeader(engine) : ResendTHead(engine);
        ++d.closingPiece;
        if (sent) return kAnswerLoop;
    }
    // One almanac file per almanac date met in the file; a file without
    // almanac records ends here too, so the files after it still come.
    const int which = d.closingPiece - 2;
    if (CollectedAlmanacCount(engine) == 0) {
        d.decodeState = kDecodeDone;
        return kAnswerDone;
    }
    const char* name = "";
    const unsigned char* data = nullptr;
    int length = 0;
    int r = CollectedAlmanacPiece(engine, which, name, data, length);
    if (r != 0) return r;
    ReturnWholePiece(out, name, data, length);
    // Tells DecodeMeasurement that out is already filled, so that it does not call ReturnNextPiece
    // on it as well.
    wholePiece = true;
    ++d.closingPiece;
    if (which + 1 < CollectedAlmanacCount(engine)) return kAnswerLoop;
    d.decodeState = kDecodeDone;
    return kAnswerDone;
}

// The measurement file (live step 9, local step 5).
int DecodeMeasurement(DownloadEngine& engine, const Session& s, const char* path, OutputDescriptor* out, int index) {
    const int type = engine.engineType;
    DownloadState& d = engine.download;
    int r;
    bool wholePiece = false;
    // A 'U' session past its collecting states has read its whole file, so the call yields a
    // closing piece and leaves path untouched.
    if (IsUSession(engine, s) && d.decodeState != kDecodeCollecting && d.decodeState != kDecodeBuffered) {
        r = ClosingPiece(engine, out, wholePiece);
    } else {
        // The engine type decides before the name does: a handheld or Arvena file is 'R' whatever
        // its letter, 'U' needs a file system engine, and the rest is 'V'.
        char kind = IsHandheldOrArvena(type) ? 'R' : (IsUSession(engine, s) ? 'U' : 'V');
        r = DecodeSessionSubFile(engine, index, kind, path);
        // The end of a 'U' file is not the end of the step. The loop result keeps the caller
        // coming back for the closing pieces.
        if (kind == 'U' && r == kAnswerDone) {
            d.decodeState = kDecodeCHead;
            r = kAnswerLoop;
        }
    }
    if (!wholePiece) ReturnNextPiece(engine, out, index);
    if (out) out->bytesConsumed = engine.currentFileConsumed;
    if (r == kAnswerUnusable) r = kAnswerNoMeasurementFile;
    r = RecordResult(r, engine.currentFileConsumed, kMeasurementGraceBytes);
    if (r == kAnswerDone || r == kAnswerLoop || r == kAnswerSkippedRecord) UpdateProgress(engine, s);
    // The raw files stay open while more calls follow and are closed on every other result,
    // failures included.
    if (r != kAnswerLoop && r != kAnswerSkippedRecord) CloseRawFiles(engine.rawFiles);
    // Translated last, because the tests above compare with kAnswerLoop.
    return r == kAnswerLoop ? kAnswerRepeat : r;
}

// The 'W' file (live step 11, local step 7), with the C pass of a
// "TOLVAR 2" session.
int DecodeW(DownloadEngine& engine, const Session& s, const char* path, OutputDescriptor* out, int index) {
    DownloadState& d = engine.download;
    // Second call for the same file: the 'W' data is done and only the C head is still owed, so
    // the path is not looked at.
    if (d.cPending) {
        PrepareCFileHead(engine);
        ReturnNextPiece(engine, out, index);
        return kAnswerDone;
    }
    if (!Has(path)) return kAnswerNoMeasurementFile;
    int r = DecodeSessionSubFile(engine, index, 'W', path);
    if (r == kAnswerUnusable) r = kAnswerNoMeasurementFile;
    if ((r == kAnswerDone || r == kAnswerLoop) && s.tolvar4) engine.outputNames[kOutputB][0] = 'C';
    ReturnNextPiece(engine, out, index);
    r = RecordResult(r);
    if (r == kAnswerDone && engine.naming.dataMode == 2) {
        d.cPending = true;
        r = kAnswerLoop;
    }
    if (r != kAnswerLoop) CloseRawFiles(engine.rawFiles);
    return r;
}

int DecodeEphemeris(DownloadEngine& engine, const char* path, OutputDescriptor* out, int index) {
    int r = DecodeSessionSubFile(engine, index, 'E', path);
    if (r == kAnswerUnusable) r = kAnswerNoEphemerisFile;
    ReturnNextPiece(engine, out, index);
    r = RecordResult(r, engine.currentFileConsumed, kMeasurementGraceBytes);
    if (r != kAnswerLoop && r != kAnswerSkippedRecord) CloseRawFiles(engine.rawFiles);
    return r;
}

int AnalyzeHandheldEntry(DownloadEngine& engine, int step, OutputDescriptor* out, int index) {
    if (IsIonosphereEntry(engine, index)) {
        const unsigned char* data = nullptr;
        int length = 0;
        int r = DecodeIonosphereAnswer(engine, engine.answer, engine.receivedLength, data, length);
        if (r != 0) return r;
        const FileEntry* entry = TableEntry(engine, index);
        ReturnWholePiece(out, entry ? entry->outputBaseName : "", data, length);
        engine.progress = 100.0;
        return kAnswerDone;
    }
    if (step == 0) return kAnswerDone;
    if (engine.receivedLength <= 0) return kAnswerNoAlmanac;
    int r = DecodeAlmanacText(engine, engine.answer, engine.receivedLength);
    return r != 0 ? r : ReturnAlmanacPiece(engine, out, index);
}

int AnalyzeLive(DownloadEngine& engine, int step, OutputDescriptor* out, int index) {
    const int type = engine.engineType;
    if (IsHandheldOrArvena(type) && (IsAlmanacEntry(engine, index) || IsIonosphereEntry(engine, index)))
        return AnalyzeHandheldEntry(engine, step, out, index);
    const Session s = SessionOf(engine, index);
    if (!s.entry) return kAnswerBadAction;
    const bool skipped = engine.download.stepSkipped;
    engine.download.stepSkipped = false;
    if (!IsSessionEntry(*s.entry) || !s.sub) {
        if (step == 1) return kAnswerDone;  // stored as received
        return Unchecked(engine, s) ? kAnswerDone : CheckAck(engine);
    }
    const std::string path = AnswerText(engine);
    switch (step) {
    // A skipped header step still opens the session, from its listing. The later steps rely on the
    // resets and the current entry made here.
    case 1: return OpenSession(engine, s, skipped ? nullptr : path.c_str(), out, index);
    case 3: return skipped ? kAnswerDone : DecodeEphemeris(engine, path.c_str(), out, index);
    case 5:
    case 7: return kAnswerDone;
    case 9: return skipped ? kAnswerDone : DecodeMeasurement(engine, s, path.c_str(), out, index);
    case 11: return DecodeW(engine, s, skipped ? "" : path.c_str(), out, index);
    default:
        // The acknowledgements of the download sentences.
        if (skipped || Unchecked(engine, s)) return kAnswerDone;
        if (step == 10 && !Has(s.sub->wName)) return kAnswerDone;  // HANDOFF
        if ((step == 6) && !Has(s.sub->dName)) return kAnswerDone;  // HANDON
        return CheckAck(engine);
    }
}

// The local steps are numbered apart from the live ones: 0 header, 1 'E', 2 'M', 3 'D', 5
// measurements, 7 'W'. Steps 4 and 6 only prepare the engine for the file after them.
int AnalyzeLocalSession(DownloadEngine& engine, int step, const Session& s, OutputDescriptor* out, int index) {
    const SubFileEntry& f = *s.sub;
    switch (step) {
    case 0:
        StartDownload(engine);
        return OpenSession(engine, s, Has(f.headerName) ? f.headerName : nullptr, out, index);
    case 1: {
        if (s.tolvar2 || !Has(f.ephemerisName)) return kAnswerDone;
        // Its ephemerides are kept for the measurements; the file itself is
        // copied unchanged.
        int r;
        // Decoded to its end in one call. The pieces made on the way are dropped below, as the
        // caller gets the file itself.
        do r = DecodeSessionSubFile(engine, index, 'E', f.ephemerisName);
        while (r == kAnswerLoop);
        CloseRawFiles(engine.rawFiles);
        ClearPendingOutputs(engine.outputs);
        if (r == kAnswerUnusable) return kAnswerNoEphemerisFile;
        if (r != 0 && r >= kAnswerNoType) return r;
        return NameFileToCopy(out, f.ephemerisName);
    }
    case 2: return Has(f.mName) ? NameFileToCopy(out, f.mName) : kAnswerDone;
    case 3: return Has(f.dName) ? NameFileToCopy(out, f.dName) : kAnswerDone;
    case 4:
        if (s.tolvar2) return kAnswerDone;
        // A step of its own, because step 5 is entered once per piece and would otherwise start
        // over each time. DecodeMeasurement looks at these two fields for 'U' sessions only.
        engine.download.decodeState = kDecodeCollecting;
        engine.download.closingPiece = 0;
        ResetOutputModes(engine.outputs);
        return kAnswerDone;
    case 5:
        if (s.tolvar2 || !Has(f.measurementName) || f.measurementSize <= 0) return kAnswerDone;
        // No Transfer has counted this file, so its size must not be subtracted: with 0 here
        // UpdateProgress adds the consumed bytes to earlierFilesBytes.
        engine.download.currentFileSize = 0;
        return DecodeMeasurement(engine, s, f.measurementName, out, index);
    case 6: ResetOutputModes(engine.outputs); return kAnswerDone;
    default:
        if (!Has(f.wName) && !engine.download.cPending) return kAnswerDone;
        return DecodeW(engine, s, f.wName, out, index);
    }
}

int AnalyzeLocal(DownloadEngine& engine, int step, OutputDescriptor* out, int index) {
    const int type = engine.engineType;
    if (IsHandheldOrArvena(type) && IsAlmanacEntry(engine, index))
        return step == 0 ? kAnswerDone : ReturnAlmanacPiece(engine, out, index);
    if (IsHandheldOrArvena(type) && IsIonosphereEntry(engine, index)) return kAnswerUnusable;
    const Session s = SessionOf(engine, index);
    if (!s.entry) return kAnswerBadAction;
    if (!IsSessionEntry(*s.entry) || !s.sub) {
        // The file is only named, not consumed, so no decoding would bring the progress to its
        // end.
        engine.progress = 100.0;
        return NameFileToCopy(out, s.entry->receiverFileName);
    }
    return AnalyzeLocalSession(engine, step, s, out, index);
}

}  // namespace

// Command prepares a step and AnalyzeLive takes its answer, with stepSkipped as the link between
// them. AnalyzeLocal does its own setup at steps 0 and 4, and its step numbers differ from the
// live ones.
const DownloadFamily kSessionFilesDownload = {Command, AnalyzeLive, AnalyzeLocal};
