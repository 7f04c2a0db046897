#pragma once
// The engine's receiver types (host ReceiverType + 1) and the families they
// fall into; every protocol step and decoder keys on them.

// Engine types named where the tables need them.
enum EngineType {
    kEngineNone = 0,
    kEngineKXvi = 3,
    kEngineJXvi = 8,
    kEngineMorvaQt = 9,
    kEngineRnwXvi = 10,
    kEngineQXvi = 11,
    kEngineQXxviii = 12,
    kEngineNanoJ = 13,
    kEngineJTop = 14,
    kEngineRov250 = 15,
    kEngineArvena = 16,
    kEngineEv36 = 17,
    kEngineWristPc = 18,
    kEngineJ22 = 19,
    kEngineQqq = 20,
};

// The file-system receivers (NanoJ, J-TOP).
inline bool IsFileSystemEngine(int type) { return type == kEngineNanoJ || type == kEngineJTop; }
// The memory-read receivers (engine types 1-10).
inline bool IsMemoryReadEngine(int type) { return type >= 1 && type <= kEngineRnwXvi; }
// The block-protocol receivers (engine types 11, 12).
inline bool IsBlockEngine(int type) { return type == kEngineQXvi || type == kEngineQXxviii; }
// The receivers that list files (engine types 13-18).
inline bool IsListingEngine(int type) { return type >= kEngineNanoJ && type <= kEngineWristPc; }
// The receivers whose sessions action 4 reads one by one (1-12 and 19).
inline bool ReadsSessionsOneByOne(int type) { return (type >= 1 && type <= kEngineQXxviii) || type == kEngineJ22; }
