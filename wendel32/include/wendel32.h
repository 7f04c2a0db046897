#pragma once
// wendel32, the download engine: the records, codes and exports that cross
// the library boundary. The download program includes this header and links
// the library by name at load time.
//
// Every export is a plain function; all arguments are 32 bits wide on the
// 32-bit build. The export names are decorated as stdcall names of the 32-bit
// build ("_LoadDWL@0") in both Windows builds; the assembler labels below give
// the functions those exact names (the .def file lists the same names).
#include <cstdint>

#if defined(_WIN32)
#define WENDEL32_CALL __stdcall
#define WENDEL32_LABEL_TEXT2(x) #x
#define WENDEL32_LABEL_TEXT(x) WENDEL32_LABEL_TEXT2(x)
#define WENDEL32_EXPORT_NAME(decorated) \
    __asm__(WENDEL32_LABEL_TEXT(__USER_LABEL_PREFIX__) decorated)
#else
// The portable build (tests under the sanitizers) calls the same functions
// in-process under their plain names.
#define WENDEL32_CALL
#define WENDEL32_EXPORT_NAME(decorated)
#endif

// ---------------------------------------------------------------------------
// Boundary records. Text fields are NUL-terminated 8-bit characters;
// numbers are little-endian.

// One receiver file, session or pseudo entry of the engine's file table
// (608 bytes), exchanged by GetFileInfo and SetFileInfo.
struct FileEntry {
    char outputBaseName[256];   // session output base name, file name, pseudo-entry name
    char site[5];               // 4-character site name
    char sessionLetter;
    char receiverNumber[4];     // 3 characters
    char antennaNumber[4];      // 3 characters
    char operatorCode[4];       // 3 characters
    char comment[14];           // 13 characters
    float antennaHeightBefore;  // m
    float antennaHeightAfter;   // m
    int8_t dryTemperatureBefore;  // degrees Celsius
    int8_t dryTemperatureAfter;
    int8_t wetTemperatureBefore;
    int8_t wetTemperatureAfter;
    int8_t humidityBefore;        // percent
    int8_t humidityAfter;
    char padding[2];
    float pressureBefore;       // mbar
    float pressureAfter;        // mbar
    char sizeText[12];          // size in bytes as decimal text
    char dateText[9];           // "mm/dd/yy" or "__/__/__"
    char timeText[9];           // "hh/mm/ss"
    char sessionType[9];        // 8-character type name (kSessionType...)
    char receiverFileName[257]; // the receiver's own file or directory name
};

// One output piece handed to the caller (268 bytes on the 32-bit build). The
// data lie inside the engine and stay valid until the next engine call.
struct OutputDescriptor {
    char name[256];          // 8.3 output file name
    const char* data;        // first byte of the piece
    int16_t length;          // bytes to write; -1 or 0: nothing to write
    int16_t openMode;        // kOpenCreate, kOpenAppend or kOpenRewind
    int32_t bytesConsumed;   // bytes of the file being received read so far
};

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(FileEntry) == 608, "FileEntry crosses the boundary as 608 bytes");
static_assert(sizeof(OutputDescriptor) == 268, "OutputDescriptor crosses the boundary as 268 bytes");
#endif

// How the caller opens the file named by an OutputDescriptor.
enum OutputOpenMode {
    kOpenCreate = 0,  // create or truncate
    kOpenAppend = 1,  // append
    kOpenRewind = 2,  // rewind the open file and write over its beginning
};

// Session type names (FileEntry::sessionType), exactly 8 characters. Both
// sides key on the eighth character (kSessionTypeKeyIndex).
constexpr int kSessionTypeKeyIndex = 7;
#define WENDEL32_TYPE_GEODETIC "GEODETIC"
#define WENDEL32_TYPE_TOLVAR1 "TOLVAR 1"
#define WENDEL32_TYPE_TOLVAR2 "TOLVAR 2"
#define WENDEL32_TYPE_TOLVAR4 "TOLVAR 4"
#define WENDEL32_TYPE_PHOTO "PHOTODAT"
#define WENDEL32_TYPE_ALMANAC "ALMANAC "
#define WENDEL32_TYPE_IONOSPHERE "IONOSPHE"
#define WENDEL32_TYPE_DFILE "DFILE HP"
#define WENDEL32_TYPE_UNKNOWN " UNKNOWN"

// ---------------------------------------------------------------------------
// Codes.

// Receiver types in the host numbering 0..18; the engine keeps type + 1.
enum ReceiverType {
    kReceiverYkXvi = 0, kReceiverKwXvi = 1, kReceiverKXvi = 2, kReceiverHXvi = 3,
    kReceiverBXvi = 4, kReceiver6tk = 5, kReceiverTolvar = 6, kReceiverJXvi = 7,
    kReceiverMorvaQt = 8, kReceiverRnwXvi = 9, kReceiverQXvi = 10, kReceiverQXxviii = 11,
    kReceiverNanoJ = 12, kReceiverJTop = 13, kReceiverRov250 = 14, kReceiverArvena = 15,
    kReceiverEv36 = 16, kReceiverWristPc = 17, kReceiverJ22 = 18,
    kReceiverNone = 19,  // no type set or not identified
};

enum EngineAction {
    kActionConnect = 0,         // connect and identify
    kActionFileList = 1,
    kActionFreeMemory = 2,
    kActionEndSession = 3,
    kActionFileEntry = 4,
    kActionDownload = 5,        // download and convert entry i
    kActionNoOperation6 = 6,
    kActionCurrentDirectory = 7,
    kActionChangeDirectory = 8,
    kActionDelete = 9,
    kActionNoOperation10 = 10,
    kActionMemoryDump = 11,
};

// Result of GetCommandForAction: what the caller does with the step.
enum ActionStepCode {
    kStepSend = 0,       // send the command; answerMode 0: send only
    kStepSkip = 3,       // send nothing; AnalyzeResponse with length 0
    kStepBlock = 4,      // receive answerMode bytes; cmdLen = progress share
    kStepXmodem = 5,     // server receives the named file by XMODEM; answerMode = size
    kStepYmodem = 6,     // server receives by YMODEM
};

// Result of AnalyzeResponse and the error result of the other exports.
// Codes below 12 are not errors.
enum AnswerCode {
    kAnswerDone = 0,
    kAnswerLoop = 1,            // the caller repeats from the first step that gave 1
    kAnswerRepeat = 2,          // the same step again
    kAnswerCopyLocal = 7,       // copy the named file unchanged (local mode)
    kAnswerSkippedRecord = 8,   // a record was skipped; counted, then as 2
    kAnswerEntryUnreadable = 11,
    kAnswerNoType = 12,
    kAnswerBadAction = 13,      // bad action, step or index, or an empty entry
    kAnswerNoHoseMode = 14,
    kAnswerNoFileSystemAck = 15,
    kAnswerNoFileCount = 16,
    kAnswerNoCard = 17,
    kAnswerNotExpected = 18,
    kAnswerChecksum = 19,
    kAnswerNoPhotoData = 20,
    kAnswerTransferFault = 21,
    kAnswerUnsupportedData = 22,
    kAnswerNotDeleted = 23,
    kAnswerTolvar1Length = 24,
    kAnswerTolvar2Length = 25,
    kAnswerTolvarFormat = 26,
    kAnswerMeasurementCount = 27,
    kAnswerCompressedLength = 28,
    kAnswerNoObservationKind = 29,
    kAnswerNoAlmanac = 30,
    kAnswerNoDirectoryChange = 31,
    kAnswerNoFreeMemory = 32,
    kAnswerAbnormalTime = 33,
    kAnswerNoHeaderFile = 34,
    kAnswerNoEphemerisFile = 35,
    kAnswerNoMeasurementFile = 36,
    kAnswerUnusable = 37,       // a line, name or file unusable; a table that cannot grow; stop asked
    kAnswerNoDownloadAck = 38,
};

// Result of GetFileInfo.
enum FileInfoCode {
    kFileInfoSession = 0,
    kFileInfoNoSessionInfo = 4,      // pseudo entry, beyond the count, "ALMANAC " or " UNKNOWN"
    kFileInfoNoEphemeris = 9,
    kFileInfoNotApplicable = 10,
    kFileInfoShortHeader = 11,       // header file present but at most 101 bytes
    kFileInfoBadIndex = 13,
};

// GetEnabledActions writes five flags.
enum EnabledActionFlag {
    kEnabledRename = 0,         // never set
    kEnabledUnused = 1,         // never set
    kEnabledDirectoriesToo = 2, // set together with kEnabledDirectories
    kEnabledDirectories = 3,    // actions 7 and 8
    kEnabledMemoryRead = 4,     // binary memory-read protocol (engine types 1-10)
    kEnabledActionCount = 5,
};

// The caller's buffers for GetCommandForAction: the command (text with its
// NUL, or cmdLen bytes) and the expected answer prefix.
constexpr int kCommandBufferBytes = 512;
constexpr int kAnswerPrefixBytes = 32;

// Longest output directory kept, its closing backslash included.
constexpr int kOutputDirMax = 255;

// Called inside the engine's long local-file loops; non-zero asks it to stop.
typedef int(WENDEL32_CALL* EngineProgressCallback)(void);

// ---------------------------------------------------------------------------
// Exports. The text-handling ones (GetCommandForAction, AnalyzeResponse,
// GetFileInfo, SetFileInfo, GetReceiverInfo, SetOutputDir) set the process
// locale to "C" on entry and to the user's default ("") on return.

extern "C" {
// 1 engine created, 0 out of memory. An existing engine is released first.
int WENDEL32_CALL LoadDWL(void) WENDEL32_EXPORT_NAME("_LoadDWL@0");
void WENDEL32_CALL FreeDWL(void) WENDEL32_EXPORT_NAME("_FreeDWL@0");
// Returns the pointer passed.
EngineProgressCallback WENDEL32_CALL SetCallbacks(EngineProgressCallback callback)
    WENDEL32_EXPORT_NAME("_SetCallbacks@4");
// 0, or 12 when the type is outside 0..18.
int WENDEL32_CALL SetReceiverType(int hostType) WENDEL32_EXPORT_NAME("_SetReceiverType@4");
// 0..18, or 19 when no type is set.
int WENDEL32_CALL GetReceiverType(void) WENDEL32_EXPORT_NAME("_GetReceiverType@0");
// fast: 1 above 9,600 baud or over USB. Returns 0.
int WENDEL32_CALL SetDownloadSpeed(int fast) WENDEL32_EXPORT_NAME("_SetDownloadSpeed@4");
// flags: kEnabledActionCount ints (out). 0, or 12 without a type.
int WENDEL32_CALL GetEnabledActions(int* flags) WENDEL32_EXPORT_NAME("_GetEnabledActions@4");
int WENDEL32_CALL GetActionStepsNumber(int action, int* steps, const void* hostEntry, int index,
                                       int localMode)
    WENDEL32_EXPORT_NAME("_GetActionStepsNumber@20");
// cmd: kCommandBufferBytes; answerPrefix: kAnswerPrefixBytes. Returns an
// ActionStepCode or an error code (12, 13, 34, 36).
int WENDEL32_CALL GetCommandForAction(int action, int step, char* cmd, int* cmdLen,
                                      char* answerPrefix, int* answerMode, const void* hostEntry,
                                      int index)
    WENDEL32_EXPORT_NAME("_GetCommandForAction@32");
// length: the low 16 bits count, taken as signed. Returns an AnswerCode.
int WENDEL32_CALL AnalyzeResponse(int action, int step, const void* answer, int length, void* out,
                                  const void* hostEntry, int index, int localMode)
    WENDEL32_EXPORT_NAME("_AnalyzeResponse@32");
// Returns a FileInfoCode.
int WENDEL32_CALL GetFileInfo(int which, int index, FileEntry* out)
    WENDEL32_EXPORT_NAME("_GetFileInfo@12");
// 0, or 13 for a bad index. out may be null.
int WENDEL32_CALL SetFileInfo(int unused, int index, const FileEntry* in, OutputDescriptor* out)
    WENDEL32_EXPORT_NAME("_SetFileInfo@16");
// model: at least 21 bytes; nav: at least 5 bytes.
void WENDEL32_CALL GetReceiverInfo(char* model, char* nav) WENDEL32_EXPORT_NAME("_GetReceiverInfo@8");
void WENDEL32_CALL SetOutputDir(const char* dir) WENDEL32_EXPORT_NAME("_SetOutputDir@4");
// Progress of the current action, 0..100.
double WENDEL32_CALL GetPercentage(void) WENDEL32_EXPORT_NAME("_GetPercentage@0");
int WENDEL32_CALL RemoveRawFiles(void) WENDEL32_EXPORT_NAME("_RemoveRawFiles@0");
}
