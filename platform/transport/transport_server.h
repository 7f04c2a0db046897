#pragma once
// TransportServer: everything the download program does on a receiver link,
// one server per link kind, made by program identifier (see
// transport_server_factory.h). The serial server serves the cable and the
// infrared link on \\.\COMn; the USB server serves the USB link.
//
// Results are 0 for success or a TransportCode (transport_codes.h), whose
// text GetErrorText gives. Without an open port or device every call that
// needs one returns PortNotOpen (reads and counts too) and does nothing.
// Calls come from one thread (the program's user-interface thread); a
// whole-file receive then runs on a thread of the server's own and reports
// by TransferProgressMessage (transport_messages.h).
//
// The operations a kind does not offer keep the defaults here: PortNotOpen,
// an empty text, false or 0.
#include <windows.h>

#include <string>

#include "transport_codes.h"

class TransportServer {
public:
    virtual ~TransportServer() = default;

    // --- both kinds ---

    // Bytes already received, at most `count` of them, into `data` (not
    // terminated); returns at once with their number, 0 when none.
    virtual short ReadBytes(char* data, short count) = 0;
    // Sends `length` bytes; the result is also kept for WriteStatus.
    virtual short WriteBytes(const char* data, short length) = 0;
    // The result of the last WriteBytes: 0 when all bytes went out.
    virtual short WriteStatus() = 0;
    // Drops received bytes that nobody has read.
    virtual void PurgeInput() = 0;
    // Closes the port or device; a running receive ends first (with
    // TransferAborted). 0, or PortNotOpen.
    virtual short ClosePort() = 0;
    // Buffer sizes (bytes) for the next open (and the open port now).
    virtual void SetBufferSizes(short input, short output) = 0;
    // Displayable text for a result code of ours.
    virtual void GetErrorText(std::string& text, short code) = 0;
    // True when received bytes were lost because nobody read them in time;
    // stays true until PurgeInput.
    virtual BOOL InputOverflow() = 0;
    // Bracket one program action that writes files; nothing for our servers
    // to do.
    virtual void BeginFileSession() {}
    virtual void EndFileSession() {}
    // Waits at most `timeoutMs` for `count` bytes; returns how many were
    // delivered (fewer when the time ran out).
    virtual short ReadCount(char* data, short count, long timeoutMs) = 0;
    // One received line without its line end, at most `max` bytes (a longer
    // line is cut there and its rest stays for the next read); 0 when no
    // whole line arrived within `timeoutMs` (what did arrive stays).
    // `terminator`: -2 (or any negative value) a line ends at LF and a CR
    // right before it is dropped too; 0..255 a line ends at that byte.
    virtual short ReadLine(char* data, short max, short terminator, long timeoutMs) = 0;
    // Receives one file by XMODEM into `targetPath` (created or emptied),
    // cut to `size` bytes (0 or less: everything the sender sends, block
    // padding included). Returns at once: 0 started, then messages to
    // `window`; otherwise the code and no message.
    virtual short DownloadFile(const char* targetPath, long size, HWND window) = 0;
    // Receives a YMODEM batch into the folder `targetPath` (with or without
    // its trailing backslash), each file stored under the last component of
    // the name the sender gives (StoredFileName). Returns and reports as
    // DownloadFile.
    virtual short TransferFile(HWND window, const char* targetPath) = 0;

    // --- serial kind (cable, infrared) ---

    // Opens COM`port` (1-based) with the line settings; 0 when open. The
    // handshake last set applies.
    virtual short OpenPort(short port, long baud, short parity, short dataBits, short stopBits) { return PortNotOpen; }
    // Changes the open port's line: baud in bits/s, parity letter 'N', 'E',
    // 'O', 'M' or 'S', 5..8 data bits, 1 or 2 stop bits. 0, or negative.
    virtual short SetLineParams(long baud, short parity, short dataBits, short stopBits) { return PortNotOpen; }
    // The three flow-control switches, kept for later opens too:
    //   first   XON/XOFF in both directions
    //   second  RTS/CTS: we send only while CTS is on; our RTS tells the far
    //           end when we can take more (off: RTS simply on)
    //   third   DTR/DSR: we send only while DSR is on; our DTR tells the far
    //           end when we can take more (off: DTR simply on)
    virtual short SetHandshake(BOOL first, BOOL second, BOOL third) { return PortNotOpen; }
    // Drops bytes written but not yet sent.
    virtual void PurgeOutput() {}
    // Called before each ReadLine; nothing to prepare in our servers.
    virtual void PrepareLineRead() {}
    // Bytes received and not yet read.
    virtual long InputCount() { return 0; }
    // The serial ports of this computer, "COM1;COM7" (';' between names,
    // sorted by number); empty when there is none.
    virtual void GetPortList(std::string& list) { list.clear(); }
    // The line's modem status bits (MS_CTS_ON 0x10, MS_DSR_ON 0x20, ...), 0
    // without an open port.
    virtual long GetModemStatus() { return 0; }

    // --- USB kind ---

    // The window that gets UsbDeviceRemovedMessage and
    // UsbDeviceChangeMessage.
    virtual void SetNotifyWindow(HWND window) {}
    // Opens device `index` of GetDeviceList (0-based): 0, or NoDevice.
    virtual short OpenDevice(short index) { return PortNotOpen; }
    // The receivers on USB, ';' between them; empty when there is none.
    virtual void GetDeviceList(std::string& list) { list.clear(); }
    virtual BOOL IsDeviceOpen() { return FALSE; }
    // Id of the open device, as UsbDeviceRemovedMessage carries it; 0 none.
    virtual short OpenDeviceId() { return 0; }
};
