#pragma once
// The main window's rules that need no window: the splitter's first
// position, the status bar's selection and connection texts, the tool bar's
// flat look by the common controls' version, and the help document beside
// the help file.
#include <string>

// The left pane's width (pixels) when the frame is made: the saved
// `paneWidth` when there is one (not negative); else half of the client
// width less four sizing borders (`frameBorder`, SM_CXFRAME), rounded down.
// A width of 0 or less becomes 200.
int InitialPaneWidth(int paneWidth, int clientWidth, int frameBorder);

// The status bar's item count: `format` ("%u item(s)" or "%u item(s)
// selected") filled with `count`; empty for 0.
std::string ItemCountText(const std::string& format, unsigned count);
// The status bar's byte count: empty for 0; `bytesFormat` ("%u Bytes")
// below 1,024; `kbFormat` ("%.1f KB") of bytes / 1,024 below 1,048,576;
// `mbFormat` ("%.1f MB") of bytes / 1,048,576 above.
std::string ByteCountText(unsigned bytes, const std::string& bytesFormat, const std::string& kbFormat,
                          const std::string& mbFormat);

// The status bar's port and speed parts for the open link.
struct ConnectionTexts {
    std::string port;
    std::string baud;
};
// Serial link (cable or infrared): "COM<port + 1>" (`port` 0-based) and the
// baud rate; USB: "USB" and nothing; no link: both empty.
ConnectionTexts ConnectionStatusTexts(bool serialOpen, bool usbOpen, int port, long baud);

// The tool bar is flat with common controls above version 4.70.
bool ToolBarIsFlat(unsigned long majorVersion, unsigned long minorVersion);

// The help document: `helpFile` with its extension (after the last '.' of
// the file name, if any) replaced by ".pdf"; empty for an empty path.
std::string HelpDocumentPath(const std::string& helpFile);

// The profile's "MainFrame" text: "left,top,right,bottom,show".
std::string MainFramePlacementText(int left, int top, int right, int bottom, int show);
