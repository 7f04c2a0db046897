#pragma once
// The state of the download action (action 5) between its steps.
#include <cstdint>

// Decode states of a download.
enum DecodeState : int16_t {
    kDecodeCollecting = 0,  // blocks are being collected
    kDecodeBuffered = 1,    // a batch of received data is buffered and being decoded
    kDecodeCHead = 2,       // the C-File head is returned next
    kDecodeClosing = 3,     // engine types 13, 14, 'U' files: O head, T head, almanac
    kDecodeDone = -1,       // everything decoded
};

struct DownloadState {
    int16_t decodeState = kDecodeCollecting;
    // A "TOLVAR 2" session was decoded as B-File data; its C-File pass is
    // still to come.
    bool cPending = false;
    // Memory-read session data: next word address, words still to request.
    uint32_t nextWord = 0;
    int32_t wordsLeft = 0;
    int requestWords = 0;  // words of the request being read; 0 when the step was skipped
    // Bytes of the file being read that the action counted when it asked
    // for it (its share of the entry's progress).
    int32_t currentFileSize = 0;
    // A session read from a file in 512-byte blocks (YMODEM, local).
    int fileBlocksRead = 0;
    int fileBlocksTotal = 0;
    // Data bytes after the header that the header announced and the file
    // has not given yet.
    int32_t fileDataLeft = 0;
    // The live step's command was a skip (its analysis gets no answer).
    bool stepSkipped = false;
    // Engine types 13, 14, 'U' files: the closing piece returned next (0 O
    // head, 1 T head, 2 almanac, 3 none left).
    int closingPiece = 0;
};
