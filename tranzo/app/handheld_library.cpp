#include "handheld_library.h"

#include <windows.h>

#include <cstdint>
#include <string>

#include "resource_chain.h"

const char kHandheldLibraryName[] = "Terrak.DLL";

namespace {
// Written only by the loader and the unloader; the calls only read it.
HMODULE handheldLibrary = nullptr;

// Result of a converter or check when the library or its export is missing.
constexpr int kNotBound = -1;

// Calls `function` with `count` (at most 6) word-sized arguments in order
// and returns its int result.
int CallWithArguments(FARPROC function, const intptr_t* arguments, int count) {
#if defined(__i386__)
    // The arguments are pushed here and the stack pointer is put back from
    // a saved register afterwards, whether the callee removed them or not.
    int result;
    __asm__ __volatile__(
        "movl %%esp, %%esi\n\t"
        "movl %[count], %%ecx\n\t"
        "1:\n\t"
        "testl %%ecx, %%ecx\n\t"
        "jz 2f\n\t"
        "pushl -4(%[arguments],%%ecx,4)\n\t"
        "decl %%ecx\n\t"
        "jmp 1b\n\t"
        "2:\n\t"
        "call *%[function]\n\t"
        "movl %%esi, %%esp\n\t"
        : "=a"(result)
        : [function] "b"(function), [arguments] "D"(arguments), [count] "r"(count)
        : "ecx", "edx", "esi", "memory", "cc");
    return result;
#else
    // One calling convention on 64-bit Windows; surplus arguments are ignored
    // by a callee that takes fewer.
    using Six = intptr_t (*)(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t);
    intptr_t padded[6] = {};
    for (int i = 0; i < count && i < 6; ++i) padded[i] = arguments[i];
    return static_cast<int>(reinterpret_cast<Six>(reinterpret_cast<void*>(function))(
        padded[0], padded[1], padded[2], padded[3], padded[4], padded[5]));
#endif
}

// The export `name` of the bound library, or null.
FARPROC Export(const char* name) { return handheldLibrary ? GetProcAddress(handheldLibrary, name) : nullptr; }

intptr_t Word(const void* pointer) { return reinterpret_cast<intptr_t>(pointer); }
}  // namespace

int LoadTerrakLibrary() {
    if (handheldLibrary) return 1;
    // The bare name would also be looked for in the current directory,
    // where anyone could leave a library of that name: the full path only.
    const std::string directory = wincore::ModuleDirectory(nullptr);
    if (directory.empty()) return 0;
    const std::string path = directory + kHandheldLibraryName;
    handheldLibrary = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    return handheldLibrary ? 1 : 0;
}

void FreeTerrakLibrary() {
    if (!handheldLibrary) return;
    FreeLibrary(handheldLibrary);
    handheldLibrary = nullptr;
}

int CallTerrakToBravontFiles(const char* handheldFile, const char* bFile, const char* eFile, int* abortFlag,
                             int* progress, int overwriteMode) {
    FARPROC function = Export("TerrakToBravontFiles");
    if (!function) return kNotBound;
    const intptr_t arguments[6] = {Word(handheldFile), Word(bFile), Word(eFile), Word(abortFlag), Word(progress),
                                   overwriteMode};
    return CallWithArguments(function, arguments, 6);
}

int CallBravontToTerrakFiles(const char* bFile, const char* eFile, const char* handheldFile, int* abortFlag,
                             int* progress, int overwriteMode) {
    FARPROC function = Export("BravontToTerrakFiles");
    if (!function) return kNotBound;
    const intptr_t arguments[6] = {Word(bFile), Word(eFile), Word(handheldFile), Word(abortFlag), Word(progress),
                                   overwriteMode};
    return CallWithArguments(function, arguments, 6);
}

void CallGetMessageError(int result, char* buffer, int size) {
    FARPROC function = Export("GetMessageError");
    if (!function) return;
    const intptr_t arguments[3] = {result, Word(buffer), size};
    CallWithArguments(function, arguments, 3);
}

int CallCheckTerrakfile(const char* path) {
    FARPROC function = Export("CheckTerrakfile");
    if (!function) return kNotBound;
    const intptr_t arguments[1] = {Word(path)};
    return CallWithArguments(function, arguments, 1);
}

void CallGetTemplateForRinexFiles(const char* path, char* buffer, int size) {
    FARPROC function = Export("GetTemplateForRinexFiles");
    if (!function) return;
    const intptr_t arguments[3] = {Word(path), Word(buffer), size};
    CallWithArguments(function, arguments, 3);
}

void CallGetTemplateForBravontFiles(unsigned first, unsigned second, unsigned third) {
    FARPROC function = Export("GetTemplateForBravontFiles");
    if (!function) return;
    const intptr_t arguments[3] = {static_cast<intptr_t>(first), static_cast<intptr_t>(second),
                                   static_cast<intptr_t>(third)};
    CallWithArguments(function, arguments, 3);
}
