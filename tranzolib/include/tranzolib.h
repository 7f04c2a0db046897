#pragma once
// TRANZOLIB: exports of the conversion library. All are plain C functions
// under these exact names; strings are NUL-terminated and every output buffer
// belongs to the caller, filled with at most n-1 characters and terminated.
#include <wchar.h>

#ifdef __cplusplus
#include "rinex_base.h"

extern "C" {
#endif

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
#endif

#ifdef __cplusplus
}
#endif
