#pragma once
// Folders of receiver data as they lie on a PC, made from the download
// engine tests' own encoders under their synthetic sky: what the download
// program lists and converts when a PC folder is its data source. Each
// writer fills an existing folder (`dir` ends with a separator) and
// returns the names it wrote.
#include <string>
#include <vector>

// The session key of the file-system receiver's session files and card
// image (site SITE, session A, day 89 of 2016).
extern const char* const kPcFolderSessionKey;

// A file-system receiver's session copied from it: the 'Y', 'E' and 'U'
// files of the session kPcFolderSessionKey.
std::vector<std::string> WriteSessionFiles(const std::string& dir);
// The same files, the 'U' file holding an epoch the engine refuses (it
// notes the refusal in "error.log" and goes on).
std::vector<std::string> WriteSessionFilesWithRefusedEpoch(const std::string& dir);
// The same session's 'U' file inside a storage-card image "nano_j.bin"
// (the name the program also takes as the sign of a card to be mounted).
std::vector<std::string> WriteCardImage(const std::string& dir);
// A memory-read receiver's memory dump "ramdump.hos" holding one session
// and the sky's GPS almanac.
std::vector<std::string> WriteMemoryDump(const std::string& dir);
// Block-protocol session files "<n>.gxx", one per name given; a name in
// `cut` holds only the first 10 bytes of its file (too short for its
// header).
std::vector<std::string> WriteBlockSessions(const std::string& dir, const std::vector<std::string>& names,
                                            const std::vector<std::string>& cut = {});
// A session of a file-system receiver without its ephemeris file: the 'Y'
// file and a 'V' measurement file.
std::vector<std::string> WriteSessionWithoutEphemeris(const std::string& dir);
// A handheld receiver's raw file "R0412A06.006" (no ephemeris file beside
// it).
std::vector<std::string> WriteHandheldRawFile(const std::string& dir);
// Ordinary files of no receiver.
std::vector<std::string> WriteOrdinaryFiles(const std::string& dir);
