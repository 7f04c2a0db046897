#pragma once
// TransportLink: the one place the download program reaches its receiver
// through. It holds the transport server of the active link kind, opens
// and closes the link with the connection settings, sends command
// sentences with their checksums, reads answers with time-outs computed
// from the line speed, starts whole-file receives, and keeps the abort
// atom. Everything runs on the user-interface thread, except
// AddAbortAtom, which the transfer worker may call too.
//
// Results are 16-bit as the servers give them: 0 success, a server's
// TransportCode (transport_codes.h), or kNoLink when there is no server or
// no open link for the operation (nothing is done then).
#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "portix.h"
#include "transport_server.h"

// Link kinds. No command selects the modem, and no server of ours offers it.
enum LinkKind {
    kLinkNone = 0,
    kLinkCable = 1,
    kLinkInfrared = 2,
    kLinkModem = 3,
    kLinkUsb = 4,
};

// No server or no open link for the operation.
constexpr short kNoLink = -2;
// SendSentence: the text does not fit in a sentence; nothing was sent.
constexpr short kSentenceRefused = -3;
// OpenLink on the infrared kind: the port could not be opened (the string
// of that number tells the user to check the adapter).
constexpr short kInfraredPortNotOpened = 1040;

// The program's connection settings; the connection dialogs edit them and
// ResetConnectionSettings starts them over.
extern QelModemConnectionSettings theConnectionSettings;

class TransportLink {
public:
    // The transfer buffer's size: the most one call reads or writes.
    static constexpr int kTransferBufferBytes = 8192;
    // Longest wait (ms) for the rest of an answer, whatever the line speed.
    static constexpr long kDefaultReadCapMs = 5000;
    // Every USB read waits this long (ms) for the rest of an answer.
    static constexpr long kUsbReadTimeoutMs = 1000;

    explicit TransportLink(QelModemConnectionSettings& settings);
    ~TransportLink();
    TransportLink(const TransportLink&) = delete;
    TransportLink& operator=(const TransportLink&) = delete;

    // Initialises OLE (the program's drag and drop needs it); on failure
    // shows "OLE Initializing failed" and returns 0. Deletes every
    // "ABORTXFER" atom an earlier run left. 1 otherwise.
    int InitTransportLink();
    // Releases both servers (their links close with them); kind 0.
    void ReleaseTransportLink();

    // Makes the server of `kind` active: 1 when it is (creating it when
    // needed), 0 after showing why it could not be created. The USB server,
    // once made, stays; a cable or infrared server replaces the other.
    int SelectTransportServer(int kind);
    // Port -1 (closed), 9600 baud, 'N', 8 data bits, 1 stop bit,
    // handshake 0/1/0.
    void ResetConnectionSettings();

    // Opens the serial link on port `port` (0-based) with the settings: 0
    // open; otherwise the server's code, kInfraredPortNotOpened for the
    // infrared kind, or kNoLink (no server, or already open).
    short OpenLink(short port);
    // Line settings and handshake on the open serial link: the
    // line-parameter result; 0 on an open USB link; kNoLink otherwise. A
    // cable whose clear-to-send was low at opening (a handheld) gets no
    // second handshake switch.
    short ApplyLineSettings();
    // Closes whichever link is open; kind 0 once closed.
    short CloseLink();
    // Changes the open serial link's baud; the settings take it on 0.
    short SetLinkBaud(long baud);
    // Drops received input that nobody read.
    void PurgeLinkInput();

    // Sends `length` bytes as they are (length > 0), or the text `data` as a
    // sentence (MakeSentence, link_rules.h). The server's write status.
    short SendSentence(const char* data, short length, int addChecksum, int addCrLf);
    // Reads an answer into `buf`, which has room for `room` bytes: nothing
    // when no first byte has arrived (the caller polls); after one, mode < 0
    // the rest of one text line (CR LF appended), mode >= 2 up to mode - 1
    // more bytes. Debug lines give 0. Returns the bytes delivered; `buf` is
    // NUL-terminated. No read goes past `room`.
    short ReceiveResponse(char* buf, short mode, int room);
    // Up to `count` bytes already received into `buf` (room for count + 1);
    // NUL-terminated. Returns how many.
    short ReadRawBytes(char* buf, short count);

    // Starts the server's receive of one file (XMODEM) into `targetPath`,
    // cut to `size` bytes, or of a batch (YMODEM) into the folder
    // `targetPath`; TransferProgressMessage then goes to `window`. 0 started.
    short StartFileDownload(const char* targetPath, long size, HWND window);
    short StartFileTransfer(const char* targetPath, HWND window);
    // Bracket one engine action that writes output files.
    void BeginLinkFileSession();
    void EndLinkFileSession();

    // The server's text for a negative code; empty without a server.
    std::string GetServerErrorText(short code);
    // The serial ports ("COM1;COM7"); empty without a cable or infrared
    // server. Shows the wait cursor meanwhile.
    std::string GetPortListText();
    // At most `max` characters of the USB device list; empty without it.
    std::string GetUsbDeviceListText(int max);
    // Opens USB device `index`: 1 opened; 0 when a USB link is open
    // already, there is no USB server, or the device did not open.
    int OpenUsbDevice(short index);
    void SetUsbNotifyWindow(HWND window);
    int IsUsbDevicePresent();
    // Id of the open USB device (as UsbDeviceRemovedMessage carries it); 0.
    int GetOpenUsbDeviceId();

    // Adds the global atom "ABORTXFER" unless it exists already; a running
    // receive stops while it exists.
    void AddAbortAtom();
    void DeleteAbortAtom();

    int ActiveKind() const { return kind_; }
    bool SerialLinkOpen() const { return serialOpen_; }
    bool UsbLinkOpen() const { return usbOpen_; }
    // Clear-to-send as read when the serial port opened.
    bool ClearToSend() const { return clearToSend_; }
    long ReadCapMs() const { return readCapMs_; }
    QelModemConnectionSettings& Settings() { return settings_; }

private:
    // The server of the open link (serial before USB), or null.
    TransportServer* OpenServer() const;
    // Shows why the server could not be made (string 186 and the system's
    // text of `failure`).
    void ShowCreationFailure(HRESULT failure);
    // The first of ReceiveResponse and ReadRawBytes: an overflowed input is
    // dropped; then one byte into buf[0]. False when nothing came.
    bool ReadFirstByte(TransportServer* server, char* buf);

    QelModemConnectionSettings& settings_;
    std::unique_ptr<TransportServer> serial_;  // cable, infrared or modem; at most one
    std::unique_ptr<TransportServer> usb_;
    int kind_ = kLinkNone;
    bool serialOpen_ = false;
    bool usbOpen_ = false;
    bool clearToSend_ = false;
    bool oleInitialized_ = false;
    long readCapMs_ = kDefaultReadCapMs;
    std::array<char, kTransferBufferBytes> buffer_ = {};  // every read and write passes here
};

// The program's one link, over theConnectionSettings.
TransportLink& TheTransportLink();
