#pragma once
// The run-time binding to the handheld receivers' outside library
// "Terrak.DLL", which converts their "*.car" and "*.pse" files to and from
// raw files. The program itself never calls the loader, so the handle stays
// empty: the three calls with a result return -1 and the other three do
// nothing. The handheld-format pages use the calls; a build that loads the
// library does so before any page call and frees it only after every
// worker thread that calls it has ended.
//
// Each call looks its export up at every call and passes its arguments
// unchanged and in order. The library's calling convention is not known:
// on 32-bit Windows the call restores the stack itself, so a function that
// removes its arguments and one that leaves them both work.

// The library's file name; it is loaded only from the program's own
// directory, by full path.
extern const char kHandheldLibraryName[];

// Loads the library from the directory of the program: 1 when a handle was
// obtained, else 0. Never searches the current directory or the path.
int LoadTerrakLibrary();
// Frees the library when a handle is held and clears the handle.
void FreeTerrakLibrary();

// TerrakToBravontFiles(handheld file, B-File, E-File, abort flag, progress,
// overwrite mode): 0 on success, else a code for CallGetMessageError; an
// empty output name means that file is not wanted. -1 without the library.
int CallTerrakToBravontFiles(const char* handheldFile, const char* bFile, const char* eFile, int* abortFlag,
                             int* progress, int overwriteMode);
// BravontToTerrakFiles(B-File, E-File, handheld file to write, abort flag,
// progress, overwrite mode); -1 without the library.
int CallBravontToTerrakFiles(const char* bFile, const char* eFile, const char* handheldFile, int* abortFlag,
                             int* progress, int overwriteMode);
// The text of a converter's result into `buffer` of `size` bytes; leaves the
// buffer untouched without the library.
void CallGetMessageError(int result, char* buffer, int size);
// 0 when the library accepts `path` as a handheld file; -1 without it.
int CallCheckTerrakfile(const char* path);
// The RINEX name (no directory) for handheld file `path` into `buffer`;
// leaves the buffer untouched without the library.
void CallGetTemplateForRinexFiles(const char* path, char* buffer, int size);
// Passes three 32-bit values through; nothing in the program calls it.
void CallGetTemplateForBravontFiles(unsigned first, unsigned second, unsigned third);
