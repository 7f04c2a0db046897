/*
 * Looks up message texts by number, with the library's own string table as the fallback behind the
 * language library, and builds the overwrite question from the text chosen.
 */
#include "message_text.h"

#include <windows.h>

#include "engine_message_id.h"
#include "main_app.h"
#include "message_format.h"

namespace {
// Texts are at most 1,022 characters: the loader is given 1,023 of a
// 1,024-character buffer.
constexpr int kTextBuffer = 1024;

// Leaves `out` untouched on failure, so MessageText can go on to the next table.
bool LoadText(HMODULE module, int id, std::string& out) {
    if (!module) return false;
    char buffer[kTextBuffer] = {};
    int length = LoadStringA(module, static_cast<UINT>(id), buffer, kTextBuffer - 1);
    if (length <= 0) return false;
    out.assign(buffer, static_cast<size_t>(length));
    return true;
}
}  // namespace

std::string OwnMessageText(int id) {
    std::string text;
    LoadText(TranzolibModule(), id, text);
    return text;
}

std::string MessageText(int id) {
    std::string text;
    if (LoadText(TranzolibApp().languageLibrary, id, text)) return text;
    return OwnMessageText(id);
}

std::string OverwriteQuestionText(const char* path, bool languageFirst) {
    std::string format = languageFirst ? MessageText(kMsgReplaceQuestion) : std::string();
    // Without languageFirst the format is empty, has no placeholder, and so takes this same path
    // to the library's own text.
    if (!HasSingleStringPlaceholder(format)) format = OwnMessageText(kMsgReplaceQuestion);
    return FillStringPlaceholder(format, path);
}
