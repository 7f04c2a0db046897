#include "transport_link.h"

#include <ole2.h>

#include <algorithm>
#include <cstring>

#include "afx_app.h"
#include "afx_message_box.h"
#include "kargo32_ids.h"
#include "link_rules.h"
#include "transport_messages.h"
#include "transport_server_factory.h"

QelModemConnectionSettings theConnectionSettings;

namespace {
// The modem server's identifier: no command selects it and none of our
// servers answers to it, so asking for it fails as any missing server.
constexpr char kModemServerId[] = "RvMd32.Document";

// Buffer sizes (bytes) the servers get before a port or device opens.
constexpr short kInputBufferBytes = 8192;
constexpr short kOutputBufferBytes = 1024;
// Bit of the modem status: clear to send.
constexpr long kClearToSendBit = 0x10;
// ReadLine's terminator: a line ends at LF, a CR before it is dropped.
constexpr short kLineTerminator = -2;
// The longest system text appended to a creation failure.
constexpr DWORD kSystemTextMax = 255;

const char* SerialServerId(int kind) {
    switch (kind) {
    case kLinkCable: return CableServerId;
    case kLinkInfrared: return InfraredServerId;
    case kLinkModem: return kModemServerId;
    default: return nullptr;
    }
}

// Wait cursor for the length of a scope, when an application runs.
class WaitCursor {
public:
    WaitCursor() : app_(AfxGetApp()) {
        if (app_) app_->DoWaitCursor(1);
    }
    ~WaitCursor() {
        if (app_) app_->DoWaitCursor(-1);
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    CWinApp* app_;
};

// Deletes every reference to the abort atom, whoever added it; stops once
// none is found (or one will not go).
void DeleteEveryAbortAtom() {
    while (ATOM held = GlobalFindAtomA(AbortTransferAtom)) {
        if (GlobalDeleteAtom(held) != 0) break;
    }
}
}  // namespace

TransportLink::TransportLink(QelModemConnectionSettings& settings) : settings_(settings) {}

TransportLink::~TransportLink() { ReleaseTransportLink(); }

int TransportLink::InitTransportLink() {
    if (FAILED(OleInitialize(nullptr))) {
        AfxMessageBox("OLE Initializing failed", MB_OK | MB_ICONERROR);
        return 0;
    }
    oleInitialized_ = true;
    // An atom left by a run that ended during a transfer would abort every
    // receive of this one.
    DeleteEveryAbortAtom();
    // Our servers run in-process: no OLE message filter can interrupt a
    // long server call, so the read cap keeps its default.
    readCapMs_ = kDefaultReadCapMs;
    return 1;
}

void TransportLink::ReleaseTransportLink() {
    DeleteAbortAtom();
    serial_.reset();
    usb_.reset();
    kind_ = kLinkNone;
    serialOpen_ = false;
    usbOpen_ = false;
    clearToSend_ = false;
    if (oleInitialized_) {
        OleUninitialize();
        oleInitialized_ = false;
    }
}

int TransportLink::SelectTransportServer(int kind) {
    if (kind == kLinkUsb) {
        if (usb_) return 1;
        std::unique_ptr<TransportServer> made;
        HRESULT result = CreateTransportServer(UsbServerId, made);
        if (FAILED(result)) {
            ShowCreationFailure(result);
            return 0;
        }
        usb_ = std::move(made);
        kind_ = kLinkUsb;
        return 1;
    }
    const char* id = SerialServerId(kind);
    if (!id) {
        ShowCreationFailure(REGDB_E_CLASSNOTREG);
        return 0;
    }
    if (serial_ && kind_ == kind) return 1;
    std::unique_ptr<TransportServer> made;
    HRESULT result = CreateTransportServer(id, made);
    if (FAILED(result)) {
        ShowCreationFailure(result);
        return 0;
    }
    if (serial_) {
        // The previous server's link goes with it.
        kind_ = kLinkNone;
        serial_.reset();
        if (serialOpen_) {
            serialOpen_ = false;
            clearToSend_ = false;
            settings_.port = -1;
        }
    }
    serial_ = std::move(made);
    kind_ = kind;
    return 1;
}

void TransportLink::ResetConnectionSettings() {
    settings_.port = -1;
    settings_.baud = 9600;
    settings_.parity = 'N';
    settings_.dataBits = 8;
    settings_.stopBits = 1;
    settings_.handshake1 = 0;
    settings_.handshake2 = 1;
    settings_.handshake3 = 0;
}

short TransportLink::OpenLink(short port) {
    if (!serial_ || serialOpen_) return kNoLink;
    serial_->SetBufferSizes(kInputBufferBytes, kOutputBufferBytes);
    short result = serial_->OpenPort(static_cast<short>(port + 1), settings_.baud, settings_.parity,
                                     static_cast<short>(settings_.dataBits), static_cast<short>(settings_.stopBits));
    if (result != 0) {
        serialOpen_ = false;
        clearToSend_ = false;
        settings_.port = -1;
        return kind_ == kLinkInfrared ? kInfraredPortNotOpened : result;
    }
    serialOpen_ = true;
    settings_.port = port;
    clearToSend_ = (serial_->GetModemStatus() & kClearToSendBit) != 0;
    short applied = ApplyLineSettings();
    if (applied != 0) {
        CloseLink();
        return applied;
    }
    return 0;
}

short TransportLink::ApplyLineSettings() {
    if (serialOpen_) {
        serial_->PurgeOutput();
        serial_->PurgeInput();
        short result = serial_->SetLineParams(settings_.baud, settings_.parity, static_cast<short>(settings_.dataBits),
                                              static_cast<short>(settings_.stopBits));
        if (result < 0) return result;
        // A cable with clear-to-send low leads to a handheld, which does not
        // drive the line: waiting for it would stop every send.
        BOOL second = kind_ == kLinkCable && !clearToSend_ ? FALSE : settings_.handshake2;
        serial_->SetHandshake(settings_.handshake1, second, settings_.handshake3);
        serial_->PurgeOutput();
        serial_->PurgeInput();
        return result;
    }
    return usbOpen_ ? 0 : kNoLink;
}

short TransportLink::CloseLink() {
    if (serialOpen_) {
        serial_->PurgeOutput();
        serial_->PurgeInput();
        short result = serial_->ClosePort();
        if (result == 0) {
            serialOpen_ = false;
            kind_ = kLinkNone;
            clearToSend_ = false;
            settings_.port = -1;
        }
        return result;
    }
    if (usbOpen_) {
        short result = usb_->ClosePort();
        if (result == 0) {
            usbOpen_ = false;
            kind_ = kLinkNone;
        }
        return result;
    }
    return kNoLink;
}

short TransportLink::SetLinkBaud(long baud) {
    if (!serialOpen_) return kNoLink;
    short result = serial_->SetLineParams(baud, settings_.parity, static_cast<short>(settings_.dataBits),
                                          static_cast<short>(settings_.stopBits));
    if (result == 0) settings_.baud = baud;
    return result;
}

void TransportLink::PurgeLinkInput() {
    if (serialOpen_) {
        if (serial_->InputCount() != 0) serial_->PurgeInput();
    } else if (usbOpen_) {
        usb_->PurgeInput();
    }
}

short TransportLink::SendSentence(const char* data, short length, int addChecksum, int addCrLf) {
    TransportServer* server = OpenServer();
    if (!server) return kNoLink;
    std::string bytes;
    if (length > 0) {
        if (!data || length > kTransferBufferBytes) return kSentenceRefused;
        bytes.assign(data, length);
    } else if (!MakeSentence(data ? data : "", addChecksum != 0, addCrLf != 0, bytes)) {
        return kSentenceRefused;
    }
    std::memcpy(buffer_.data(), bytes.data(), bytes.size());
    server->WriteBytes(buffer_.data(), static_cast<short>(bytes.size()));
    return server->WriteStatus();
}

bool TransportLink::ReadFirstByte(TransportServer* server, char* buf) {
    if (server->InputOverflow()) {
        // What is left of an overflowed input cannot be trusted: the caller
        // waits on into its time-out or sends again.
        server->PurgeInput();
        return false;
    }
    if (server->ReadBytes(buffer_.data(), 1) <= 0) return false;
    buf[0] = buffer_[0];
    return true;
}

short TransportLink::ReceiveResponse(char* buf, short mode, int room) {
    if (!buf || room <= 0) return 0;
    buf[0] = '\0';
    TransportServer* server = OpenServer();
    // The first byte and the closing NUL need room.
    if (!server || room < 2 || !ReadFirstByte(server, buf)) return 0;
    const bool usb = server == usb_.get();
    int total = 1;
    int delivered = 0;
    if (mode < 0) {
        // The line, its CR LF and the NUL after the first byte.
        int max = std::min(kTransferBufferBytes - 1, room - 4);
        if (max > 0) {
            long timeout = usb ? kUsbReadTimeoutMs
                               : LineTimeoutMs(settings_.dataBits, settings_.stopBits, settings_.baud, readCapMs_);
            if (!usb) server->PrepareLineRead();
            delivered = std::min<int>(server->ReadLine(buffer_.data(), static_cast<short>(max), kLineTerminator, timeout), max);
        }
    } else if (mode >= 2) {
        int count = std::min({mode - 1, kTransferBufferBytes, room - 2});
        if (count > 0) {
            long timeout = usb ? kUsbReadTimeoutMs
                               : ByteCountTimeoutMs(mode, settings_.dataBits, settings_.stopBits, settings_.baud,
                                                    readCapMs_);
            delivered = std::min<int>(server->ReadCount(buffer_.data(), static_cast<short>(count), timeout), count);
        }
    }
    if (delivered > 0) {
        std::memcpy(buf + total, buffer_.data(), delivered);
        total += delivered;
        if (mode < 0) {
            buf[total++] = '\r';
            buf[total++] = '\n';
        }
        if (IsDebugLine(buf, total)) total = 0;
    }
    buf[total] = '\0';
    return static_cast<short>(total);
}

short TransportLink::ReadRawBytes(char* buf, short count) {
    if (!buf) return 0;
    buf[0] = '\0';
    TransportServer* server = OpenServer();
    if (!server || count <= 0 || !ReadFirstByte(server, buf)) return 0;
    int total = 1;
    if (count > 1) {
        int want = std::min<int>(count - 1, kTransferBufferBytes);
        int delivered = std::min<int>(server->ReadBytes(buffer_.data(), static_cast<short>(want)), want);
        if (delivered > 0) {
            std::memcpy(buf + total, buffer_.data(), delivered);
            total += delivered;
        }
    }
    buf[total] = '\0';
    return static_cast<short>(total);
}

short TransportLink::StartFileDownload(const char* targetPath, long size, HWND window) {
    TransportServer* server = OpenServer();
    return server ? server->DownloadFile(targetPath, size, window) : kNoLink;
}

short TransportLink::StartFileTransfer(const char* targetPath, HWND window) {
    TransportServer* server = OpenServer();
    return server ? server->TransferFile(window, targetPath) : kNoLink;
}

void TransportLink::BeginLinkFileSession() {
    if (TransportServer* server = OpenServer()) server->BeginFileSession();
}

void TransportLink::EndLinkFileSession() {
    if (TransportServer* server = OpenServer()) server->EndFileSession();
}

std::string TransportLink::GetServerErrorText(short code) {
    std::string text;
    TransportServer* server = serial_ ? serial_.get() : usb_.get();
    if (server) server->GetErrorText(text, code);
    return text;
}

std::string TransportLink::GetPortListText() {
    std::string list;
    if (!serial_) return list;
    WaitCursor wait;
    serial_->GetPortList(list);
    return list;
}

std::string TransportLink::GetUsbDeviceListText(int max) {
    std::string list;
    if (usb_) usb_->GetDeviceList(list);
    if (list.size() > static_cast<size_t>(std::max(max, 0))) list.resize(std::max(max, 0));
    return list;
}

int TransportLink::OpenUsbDevice(short index) {
    if (usbOpen_ || !usb_) return 0;
    usb_->SetBufferSizes(kInputBufferBytes, kOutputBufferBytes);
    // A device that did not open is no open link: marked open, it could
    // never be closed again.
    if (usb_->OpenDevice(index) != 0) return 0;
    usbOpen_ = true;
    kind_ = kLinkUsb;
    return 1;
}

void TransportLink::SetUsbNotifyWindow(HWND window) {
    if (usb_) usb_->SetNotifyWindow(window);
}

int TransportLink::IsUsbDevicePresent() {
    if (!usb_) return 0;
    std::string list;
    usb_->GetDeviceList(list);
    return list.empty() ? 0 : 1;
}

int TransportLink::GetOpenUsbDeviceId() { return usbOpen_ ? usb_->OpenDeviceId() : 0; }

void TransportLink::AddAbortAtom() {
    // The worker and the user-interface thread may both ask; a second
    // reference that a race adds goes with the others in DeleteAbortAtom.
    if (GlobalFindAtomA(AbortTransferAtom) == 0) GlobalAddAtomA(AbortTransferAtom);
}

void TransportLink::DeleteAbortAtom() {
    // The progress dialog's Cancel adds the atom on its own: every request
    // goes with the transfer it stopped, or it would stop the next one too.
    DeleteEveryAbortAtom();
}

TransportServer* TransportLink::OpenServer() const {
    if (serialOpen_) return serial_.get();
    if (usbOpen_) return usb_.get();
    return nullptr;
}

void TransportLink::ShowCreationFailure(HRESULT failure) {
    CString text;
    text.LoadString(IDS_CREATE_DISPATCH_FAILED);
    char system[kSystemTextMax + 1] = {};
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                  static_cast<DWORD>(failure), 0, system, kSystemTextMax, nullptr);
    std::string message = text.Str() + std::string(system, std::min(length, kSystemTextMax));
    AfxMessageBox(message.c_str(), MB_OK | MB_ICONERROR);
}

TransportLink& TheTransportLink() {
    static TransportLink link(theConnectionSettings);
    return link;
}
