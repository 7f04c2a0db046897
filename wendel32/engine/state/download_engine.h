#pragma once
// The one download engine object: receiver type, buffers, identification,
// the file table and its companions, output directory and the flags the
// actions share. Every export works on the single instance (TheEngine()).
#include "almanac_store.h"
#include "block_record_stream.h"
#include "block_transfer.h"
#include "download_state.h"
#include "engine_table.h"
#include "handheld_file_state.h"
#include "local_sources.h"
#include "memory_dump_state.h"
#include "memory_record_state.h"
#include "observation_decoding.h"
#include "output_buffers.h"
#include "photo_marks.h"
#include "raw_files.h"
#include "receiver_identity.h"
#include "session_naming.h"
#include "step_command.h"
#include "tagged_stream_state.h"
#include "vector_file.h"
#include "wendel32.h"

#include <cstdint>

// Buffer sizes other code relies on (bytes).
constexpr int kReceiveBufferSize = 6401;   // answers and collected block data, NUL included
constexpr int kReceiveTextArea = 2350;     // a text answer or one binary block
constexpr int kReceiveDataAreaStart = 2350;
constexpr int kBlockBufferSize = 517;      // one block of the block protocol
constexpr int kCommandStagingSize = 1024;  // gathered slow memory reads

// Table entry sizes (bytes).
constexpr int kSubFileEntrySize = 120;
constexpr int kSessionNamesEntrySize = 126;  // nine 14-byte output names
constexpr int kAlmanacFileEntrySize = 2496;  // 256-byte name + 2,240 bytes of records
constexpr int kOutputNameSlots = 9;
constexpr int kOutputNameSize = 14;

// One entry of the index table of the memory-read, block-protocol and
// YMODEM receivers: the receiver's own session number and the entry's
// status ('_' present, '?' deleted, or the session letter given to it).
struct SessionIndexEntry {
    int16_t receiverIndex;  // -1 once deleted
    char status;
    char unused;
};

// The almanac area of the memory-read receivers, gathered request by
// request: four 280-word requests and the check word (bytes).
constexpr int kAlmanacAreaBytes = 2242;

// Base class: the binary identification pair of the memory-read receivers.
// Its two virtual operations keep this slot order.
class DownloadEngineBase {
public:
    DownloadEngineBase();
    virtual ~DownloadEngineBase();
    DownloadEngineBase(const DownloadEngineBase&) = delete;
    DownloadEngineBase& operator=(const DownloadEngineBase&) = delete;

    // Writes the identification query into the command and clears the
    // receive buffer's first byte.
    virtual void BuildIdentifyQuery();
    // Analyses the identification answer in the receive buffer.
    virtual int AnalyzeIdentifyAnswer(int length);

    // Engine type: 0 no type, otherwise host ReceiverType + 1 (1..20).
    int16_t engineType = 0;
    unsigned char receive[kReceiveBufferSize];
    int receivedLength = 0;  // bytes of the last answer kept (after any cut), at `answer`
    unsigned char block[kBlockBufferSize + 1];
    StepCommand command;
    unsigned char staging[kCommandStagingSize];
    ReceiverIdentity identity;
    // What the observation and position decoders keep between records
    // (observation_decoding.h).
    ObservationDecoding observations;

    FileEntry currentEntry;
    char outputNames[kOutputNameSlots][kOutputNameSize];

    EngineTable files{sizeof(FileEntry)};
    EngineTable subFiles{kSubFileEntrySize};
    EngineTable sessionNames{kSessionNamesEntrySize};
    EngineTable almanacFiles{kAlmanacFileEntrySize};
    EngineTable sessionIndex{sizeof(SessionIndexEntry)};
    bool indexComplete = false;   // the last listed session has been read
    int16_t sessionsRead = 0;     // sessions whose header was decoded
    int16_t fileCount = 0;
    int16_t currentIndex = -1;    // entry being filled, -1 none
    int16_t allocatedCount = -1;  // -1 none
    int32_t listedTotal = 0;      // bytes of the listed files
    int16_t almanacEntry = -1;
    int16_t photoEntry = -1;
    int16_t ionosphereEntry = -1;

    double progress = 0.0;  // percent, 0..100
    char outputDir[kOutputDirMax + 1];  // empty or ending in a backslash
    bool localMode = false;
    bool recording = false;  // the receiver was recording when the session began
    bool hoseMode = false;
    bool memoryImage = false;  // the local list scanned a memory image
    LocalSourceState local;    // the image or dump the local list read
    MemoryDumpState dump;      // action 11, and a reopened memory dump
    // Recording interval text: read by the RAW query (and restored after the
    // almanac), or the IHH answer's field (at most 4 characters).
    char recordingInterval[16];
    bool almanacAvailable = false;     // IHH answer
    bool ionosphereAvailable = false;  // IHH answer
    int ionosphereLength = 0;          // bytes of ionosphere data kept
    // Where AnalyzeResponse put the current answer and how many bytes.
    const unsigned char* answer = receive;
    // The almanac area of the memory-read receivers and the request being read.
    unsigned char almanacArea[kAlmanacAreaBytes];
    int almanacAreaLength = 0;
    int almanacRequest = 0;
    // Almanac and ionosphere data of the current query, until handed out.
    AlmanacStore almanac;
    // The photogrammetry marks being downloaded.
    PhotoMarkReader photoMarks;
    BlockTransfer blocks;
    int fastLink = 0;        // SetDownloadSpeed
    // The receiver file being read by a download: none selected, counters 0.
    int32_t earlierFilesBytes = 0;
    int32_t currentFileConsumed = 0;
    RawFileState rawFiles;
    // The session's outputs, its B-File record, its names and the download's
    // own state (output_buffers.h, session_naming.h, download_state.h).
    SessionOutputs outputs{};  // no piece pending in a fresh engine
    BFileAssembly bFile;
    SessionNaming naming;
    DownloadState download;
    // The vector file's header and the T file's head of the download.
    VectorFileState vectorFiles{};
    // The record stream of the block-protocol and YMODEM receivers.
    BlockRecordStream recordStream;
    // The session records of the memory-read receivers.
    MemoryRecordState memoryRecords{};
    // The tagged record stream of the file-system receivers' 'U' files.
    TaggedStreamState taggedStream;
    // The handheld raw file being read.
    HandheldFileState handheld;
};

// The engine that is created: the text identification query and its answer.
class DownloadEngine : public DownloadEngineBase {
public:
    void BuildIdentifyQuery() override;
    int AnalyzeIdentifyAnswer(int length) override;
};

// The single engine, or nullptr between FreeEngine and CreateEngine.
DownloadEngine* TheEngine();
// Releases any engine and creates a fresh one; false when out of memory.
bool CreateEngine();
// Releases the engine and its tables; nothing without one.
void FreeEngine();

// The caller's progress callback, asked inside the long local-file loops
// (non-zero: stop). It outlives a reload of the engine.
void SetProgressCallback(EngineProgressCallback callback);
EngineProgressCallback ProgressCallback();

// Local folders of engine types 13, 14 and 19: the canned identification
// answer put into the receive buffer, the command's first character made
// the answer's, and the engine's identification analysis run on it (0 or
// 18; 0 and nothing done for other types).
int RunCannedIdentification(DownloadEngine& engine);
