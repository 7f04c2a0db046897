#pragma once
// TRANZOLIB: exports of the conversion library. All are plain C functions
// under these exact names; strings are NUL-terminated and every output buffer
// belongs to the caller, filled with at most n-1 characters and terminated.
#include <wchar.h>

#ifdef __cplusplus
#include "rinex_base.h"
#include "rinex_base_w.h"

extern "C" {
#endif

// File checks: 0 when the file is of the kind, else a message number:
// B-File 700/701, E-File 702/703, S-File 704/705, Ion-file 720/721, GPS
// navigation 710/711, GLONASS navigation 712/713, plain observation 709
// (also for a Compact file), Compact observation 709/760 (760: a plain
// file), observation of either kind 709. The meteorological check returns
// the reader's opening state instead: 0 accepted, 1 cannot open, 2 not a
// RINEX meteorological file. Text files are read under the "C" locale.
int CheckBfileA(const char* path);
int CheckEfileA(const char* path);
int CheckSfileA(const char* path);
int CheckIonfileA(const char* path);
int CheckMetfileA(const char* path);
int CheckNavfileA(const char* path);
int CheckNavgfileA(const char* path);
int CheckObsfileA(const char* path);
int CheckCompactObsfileA(const char* path);
int CheckObsFileExtA(const char* path);
int CheckBfileW(const wchar_t* path);
int CheckEfileW(const wchar_t* path);
int CheckSfileW(const wchar_t* path);
int CheckIonfileW(const wchar_t* path);
int CheckMetfileW(const wchar_t* path);
int CheckNavfileW(const wchar_t* path);
int CheckNavgfileW(const wchar_t* path);
int CheckObsfileW(const wchar_t* path);
int CheckCompactObsfileW(const wchar_t* path);
int CheckObsFileExtW(const wchar_t* path);

// The Ion-file that belongs to the B-File (same folder), or an empty text.
void _GetIonFileA(const char* bFile, char* out, int n);
// Returns out after a successful conversion back, else null.
wchar_t* _GetIonFileW(const wchar_t* bFile, wchar_t* out, int n);

// Raw-file name template "?ssssfyy.ddd" for the RINEX file `name` in
// `directory`; the date comes from the file (by typeChar: '?', 'O', 'N',
// 'G', 'M', either case) or is today's. Position 0 is left '?'.
void GetTemplateForBravontA(const char* directory, const char* name, char* out, int n,
                            char typeChar);
void GetTemplateForBravontW(const wchar_t* directory, const wchar_t* name, wchar_t* out, int n,
                            char typeChar);

// The calling program's ProductVersion text. 1, or 0 (out untouched) when
// the program's path or its ProductVersion cannot be read.
int GetVersionProgA(char* out, int n);
int GetVersionProgW(wchar_t* out, int n);

#ifdef __cplusplus
// A new conversion job, or null when it cannot be made. Free it with
// DestroyRinexBaseA only.
RinexBaseA* CreateRinexBaseA(void);
// Destroys the job (waiting for its worker thread should one still run);
// null is ignored.
void DestroyRinexBaseA(RinexBaseA* job);
// The wide twins: the same job with wide names and texts; an observation-only
// ".obs" group gets a GPS navigation name only.
RinexBaseW* CreateRinexBaseW(void);
void DestroyRinexBaseW(RinexBaseW* job);
#endif

#ifdef __cplusplus
}
#endif
