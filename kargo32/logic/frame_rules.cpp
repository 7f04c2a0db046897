/*
 * Computes the main window's sizes and texts from plain values. The status texts share the Filled
 * overloads, which put one number into a format string; zero counts skip them and give an empty
 * text. Each function stands alone, with no state or call order between them.
 */
#include "frame_rules.h"

#include <cstdio>

namespace {
constexpr int kFallbackPaneWidth = 200;
constexpr unsigned kKilobyte = 1024;
constexpr unsigned kMegabyte = 1024 * 1024;

// `format` holds exactly one conversion of the given kind; the resource
// texts are ours, the numbers the program's.
std::string Filled(const std::string& format, unsigned value) {
    char text[128];
    // The argument's type must match the conversion: %u here, a floating one such as %.1f in the
    // other overload. Text beyond 127 characters is cut off.
    std::snprintf(text, sizeof text, format.c_str(), value);
    return text;
}

std::string Filled(const std::string& format, double value) {
    char text[128];
    std::snprintf(text, sizeof text, format.c_str(), value);
    return text;
}
}  // namespace

int InitialPaneWidth(int paneWidth, int clientWidth, int frameBorder) {
    if (paneWidth < 0) {
        // A client width of 1001 with borders of 4 leaves 985, which gives a pane of 492.
        const int rest = clientWidth - 4 * frameBorder;
        // Rounded down, also below 0 (where it becomes the fallback anyway).
        paneWidth = rest >= 0 ? rest / 2 : -((-rest + 1) / 2);
    }
    // Also catches a saved width of 0, which the branch above does not touch.
    return paneWidth <= 0 ? kFallbackPaneWidth : paneWidth;
}

std::string ItemCountText(const std::string& format, unsigned count) {
    return count == 0 ? std::string() : Filled(format, count);
}

std::string ByteCountText(unsigned bytes, const std::string& bytesFormat, const std::string& kbFormat,
                          const std::string& mbFormat) {
    if (bytes == 0) return std::string();
    if (bytes < kKilobyte) return Filled(bytesFormat, bytes);
    // The unit is chosen before rounding, so 1,048,575 bytes with "%.1f KB" shows "1024.0 KB".
    if (bytes < kMegabyte) return Filled(kbFormat, bytes / static_cast<double>(kKilobyte));
    return Filled(mbFormat, bytes / static_cast<double>(kMegabyte));
}

ConnectionTexts ConnectionStatusTexts(bool serialOpen, bool usbOpen, int port, long baud) {
    ConnectionTexts texts;
    char text[32];
    // Serial wins if both links are reported open. Port 0 shows as "COM1".
    if (serialOpen) {
        std::snprintf(text, sizeof text, "COM%d", port + 1);
        texts.port = text;
        std::snprintf(text, sizeof text, "%ld", baud);
        texts.baud = text;
    } else if (usbOpen) {
        texts.port = "USB";
    }
    return texts;
}

bool ToolBarIsFlat(unsigned long majorVersion, unsigned long minorVersion) {
    // 4.70 itself is not flat; 4.71 and 5.0 are.
    return majorVersion > 4 || (majorVersion == 4 && minorVersion > 70);
}

std::string HelpDocumentPath(const std::string& helpFile) {
    if (helpFile.empty()) return std::string();
    const size_t name = helpFile.find_last_of("\\/:");
    const size_t dot = helpFile.rfind('.');
    // A dot counts only after the last separator: "C:\v1.2\help" has its dot in the folder name,
    // so the result is "C:\v1.2\help.pdf".
    const bool hasExtension = dot != std::string::npos && (name == std::string::npos || dot > name);
    return (hasExtension ? helpFile.substr(0, dot) : helpFile) + ".pdf";
}

std::string MainFramePlacementText(int left, int top, int right, int bottom, int show) {
    // Five 32-bit numbers of at most 11 characters, four commas and the NUL need 60 bytes.
    char text[80];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d", left, top, right, bottom, show);
    return text;
}
