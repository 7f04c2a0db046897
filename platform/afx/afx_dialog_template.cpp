#include "afx_dialog_template.h"

#include <cstring>

namespace {
// DLGTEMPLATEEX begins with version 1 and the signature 0xFFFF.
constexpr WORD kExtendedSignature = 0xFFFF;
// Bytes of the fixed part of the two headers and of the two item layouts.
constexpr size_t kHeaderSize = 18;
constexpr size_t kExtendedHeaderSize = 26;
constexpr size_t kItemSize = 18;
constexpr size_t kExtendedItemSize = 24;
// Limits of a sane template: a longer name or more items than this mean the
// bytes are no template.
constexpr size_t kMaxNameCharacters = 512;
constexpr size_t kMaxItems = 4096;

WORD WordAt(const BYTE* bytes, size_t offset) {
    WORD value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

DWORD DwordAt(const BYTE* bytes, size_t offset) {
    DWORD value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

size_t AlignedTo(size_t offset, size_t alignment) { return (offset + alignment - 1) / alignment * alignment; }

// Skips a UTF-16 text ending with 0; false when it runs on too long.
bool SkipText(const BYTE* bytes, size_t& offset) {
    for (size_t n = 0; n < kMaxNameCharacters; ++n) {
        const WORD c = WordAt(bytes, offset);
        offset += sizeof(WORD);
        if (c == 0) return true;
    }
    return false;
}

// Skips a field that is empty (0), an ordinal (0xFFFF and a number) or a text.
bool SkipNameOrOrdinal(const BYTE* bytes, size_t& offset) {
    const WORD first = WordAt(bytes, offset);
    if (first == 0) {
        offset += sizeof(WORD);
        return true;
    }
    if (first == 0xFFFF) {
        offset += 2 * sizeof(WORD);
        return true;
    }
    return SkipText(bytes, offset);
}
}  // namespace

CDialogTemplate::CDialogTemplate(const DLGTEMPLATE* dialogTemplate) {
    if (!dialogTemplate) return;
    const BYTE* bytes = reinterpret_cast<const BYTE*>(dialogTemplate);
    Layout layout;
    if (!Read(bytes, layout)) return;
    bytes_.assign(bytes, bytes + layout.end);
    layout_ = layout;
}

bool CDialogTemplate::Read(const BYTE* bytes, Layout& layout) {
    layout.extended = WordAt(bytes, 0) == 1 && WordAt(bytes, 2) == kExtendedSignature;
    layout.styleOffset = layout.extended ? 12 : 0;
    const DWORD style = DwordAt(bytes, layout.styleOffset);
    const size_t items = WordAt(bytes, layout.extended ? 16 : 8);
    if (items > kMaxItems) return false;

    size_t offset = layout.extended ? kExtendedHeaderSize : kHeaderSize;
    if (!SkipNameOrOrdinal(bytes, offset) || !SkipNameOrOrdinal(bytes, offset) || !SkipText(bytes, offset))
        return false;
    layout.fontOffset = offset;
    layout.hasFont = (style & DS_SETFONT) != 0;
    if (layout.hasFont) {
        // Points; an extended template adds weight, italic and character set.
        offset += layout.extended ? sizeof(WORD) * 2 + 2 : sizeof(WORD);
        layout.faceOffset = offset;
        if (!SkipText(bytes, offset)) return false;
    }
    layout.itemsOffset = AlignedTo(offset, sizeof(DWORD));

    offset = layout.itemsOffset;
    for (size_t i = 0; i < items; ++i) {
        offset = AlignedTo(offset, sizeof(DWORD));
        offset += layout.extended ? kExtendedItemSize : kItemSize;
        if (!SkipNameOrOrdinal(bytes, offset) || !SkipNameOrOrdinal(bytes, offset)) return false;
        const WORD extraBytes = WordAt(bytes, offset);
        offset += sizeof(WORD) + extraBytes;
    }
    layout.end = offset;
    return true;
}

const DLGTEMPLATE* CDialogTemplate::Template() const {
    return bytes_.empty() ? nullptr : reinterpret_cast<const DLGTEMPLATE*>(bytes_.data());
}

DWORD CDialogTemplate::Style() const { return DwordAt(bytes_.data(), layout_.styleOffset); }

bool CDialogTemplate::GetFont(std::string& face, WORD& points) const {
    if (bytes_.empty() || !layout_.hasFont) return false;
    points = WordAt(bytes_.data(), layout_.fontOffset);
    std::wstring wide;
    for (size_t offset = layout_.faceOffset; WordAt(bytes_.data(), offset) != 0; offset += sizeof(WORD))
        wide += static_cast<wchar_t>(WordAt(bytes_.data(), offset));
    face.assign(static_cast<size_t>(wide.size()) * 2 + 1, '\0');
    const int length = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), &face[0],
                                           static_cast<int>(face.size()), nullptr, nullptr);
    face.resize(static_cast<size_t>(length > 0 ? length : 0));
    return true;
}

bool CDialogTemplate::SetFont(const char* face, WORD points) {
    if (bytes_.empty() || !face) return false;
    std::vector<BYTE> font;
    auto append = [&font](const void* data, size_t size) {
        const BYTE* from = static_cast<const BYTE*>(data);
        font.insert(font.end(), from, from + size);
    };
    append(&points, sizeof points);
    if (layout_.extended) {
        // Weight, italic and character set: normal, as a template without
        // them has its font.
        const BYTE rest[4] = {FW_NORMAL & 0xFF, FW_NORMAL >> 8, FALSE, DEFAULT_CHARSET};
        append(rest, sizeof rest);
    }
    const int wideLength = MultiByteToWideChar(CP_ACP, 0, face, -1, nullptr, 0);
    std::vector<wchar_t> wide(static_cast<size_t>(wideLength > 0 ? wideLength : 1), L'\0');
    if (wideLength > 0) MultiByteToWideChar(CP_ACP, 0, face, -1, wide.data(), wideLength);
    for (wchar_t c : wide) {
        const WORD unit = static_cast<WORD>(c);
        append(&unit, sizeof unit);
    }

    // The header up to the font, the new font, padding, then the items as
    // they were: both item blocks start DWORD-aligned, so every alignment
    // inside them holds.
    std::vector<BYTE> rebuilt(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(layout_.fontOffset));
    rebuilt.insert(rebuilt.end(), font.begin(), font.end());
    const size_t faceOffset = layout_.fontOffset + (layout_.extended ? sizeof(WORD) * 2 + 2 : sizeof(WORD));
    rebuilt.resize(AlignedTo(rebuilt.size(), sizeof(DWORD)), 0);
    const size_t itemsOffset = rebuilt.size();
    rebuilt.insert(rebuilt.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(layout_.itemsOffset), bytes_.end());

    const DWORD style = Style() | DS_SETFONT;
    std::memcpy(rebuilt.data() + layout_.styleOffset, &style, sizeof style);
    bytes_.swap(rebuilt);
    layout_.hasFont = true;
    layout_.faceOffset = faceOffset;
    layout_.end = bytes_.size();
    layout_.itemsOffset = itemsOffset;
    return true;
}
