#pragma once
// Where one module looks up its resources (strings, dialog templates, menus,
// accelerator tables, bitmaps, icons, tool-bar records, clips): first its
// optional language library, then its own resources. Each module (the
// program, each library) has a chain of its own, so equal numbers in two
// modules never mix.
//
// The language library is loaded by full path as a data file: it supplies
// texts and templates only, none of its code runs in the process.
#include <windows.h>

#include <string>

namespace wincore {

class ResourceChain {
public:
    explicit ResourceChain(HMODULE own = nullptr) : own_(own) {}
    ~ResourceChain() { FreeLanguageLibrary(); }
    ResourceChain(const ResourceChain&) = delete;
    ResourceChain& operator=(const ResourceChain&) = delete;

    void SetOwnModule(HMODULE own) { own_ = own; }
    // The module's own resources (the executable's when none was set).
    HMODULE OwnModule() const { return own_ ? own_ : GetModuleHandleA(nullptr); }

    // Loads the language library from `fullPath` (a path with a directory;
    // bare names are refused so that no search order applies). Frees one
    // loaded before. True when it loaded.
    bool LoadLanguageLibrary(const char* fullPath);
    void FreeLanguageLibrary();
    HMODULE LanguageLibrary() const { return language_; }

    // Text of string `id`: the language library's, else the module's own,
    // else empty. Texts are at most 1023 characters.
    std::string String(UINT id) const;
    // Text of string `id` from the module's own table only.
    std::string OwnString(UINT id) const;
    // Dialog template `id`: the language library's, else the module's own;
    // null when neither has it. Valid while the chain lives.
    const DLGTEMPLATE* DialogTemplate(UINT id) const;

    // The module that holds resource `id` of `type`: the language library
    // when it has it, else the module's own. For calls that take a module
    // and an id (an animation clip, a colour-mapped bitmap).
    HMODULE Holder(UINT id, LPCSTR type) const;
    // The bytes of resource `id` of `type` (a tool-bar record, ...) from its
    // holder, and their count in `size` when given; null when neither has
    // it. Valid while the chain lives.
    const void* Data(UINT id, LPCSTR type, DWORD* size = nullptr) const;
    // Menu, accelerator table, bitmap and icon `id` from their holder; null
    // when neither has it. The caller destroys menus and deletes bitmaps.
    HMENU Menu(UINT id) const;
    HACCEL Accelerators(UINT id) const;
    HBITMAP Bitmap(UINT id) const;
    HICON Icon(UINT id) const;
    // Icon `id` in the image nearest to `size` x `size` pixels (16: the
    // small icon); the caller destroys it.
    HICON IconOfSize(UINT id, int size) const;

private:
    HMODULE own_ = nullptr;
    HMODULE language_ = nullptr;
};

// Full path of `module` (null: the executable), empty when it does not fit
// in MAX_PATH.
std::string ModulePath(HMODULE module);
// Directory of `module` with its trailing backslash, empty on failure.
std::string ModuleDirectory(HMODULE module);
// The language library of the program whose full path is `modulePath`:
// beside it, named after it ("C:\Tools\KARGO32.EXE" gives
// "C:\Tools\KARGO32Lang.DLL": the file name cut at its last '.', then
// "Lang" and ".DLL"). Empty when the path has no directory.
std::string LanguageLibraryPath(const std::string& modulePath);

}  // namespace wincore
