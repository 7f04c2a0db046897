// The receiver pane's connection: the cable, infrared and USB connection
// commands, the search for the receiver's speed, its identification, the
// J-Top's storage card, what the engine is told, the link speed changed on
// both ends, the disconnection, the switch to another receiver and the
// reaction to a USB device pulled out. User-interface thread only; every
// wait pumps messages.
#include <cstdio>
#include <string>
#include <vector>

#include "afx_command.h"
#include "afx_message_box.h"
#include "busy_counter.h"
#include "downloader_app.h"
#include "kargo32_ids.h"
#include "portix.h"
#include "program_state.h"
#include "program_texts.h"
#include "progress_dlg.h"
#include "receiver_answers.h"
#include "receiver_dir_view.h"
#include "receiver_types.h"
#include "seams.h"
#include "sentence_exchange.h"
#include "switch_source_dlg.h"
#include "transfer_state.h"
#include "transfer_worker.h"
#include "transport_link.h"
#include "wait_box.h"
#include "wendel32.h"

namespace {

// The first waits for an answer while looking for the receiver, and on a
// USB link (ms).
constexpr unsigned kProbeTimeoutMs = 500;
constexpr unsigned kInfraredProbeTimeoutMs = 2500;
constexpr unsigned kUsbFirstTimeoutMs = 1000;
// Infrared links open at this speed (bits/s).
constexpr long kInfraredOpeningBaud = 2400;
// Speeds above this one are the engine's fast download class (bits/s).
constexpr long kFastDownloadAbove = 9600;
constexpr int kSpeedTries = 3;
// The USB device list is read up to this many characters.
constexpr int kUsbListCharacters = 256;
// The Arvena Handheld keeps the speed it has; the Morva Q/T's capped speed
// is not remembered as the user's choice.
constexpr int kFixedSpeedType = kReceiverEv36;

ProgramSettings& Profile() {
    static ProgramSettings none;
    CDownloaderApp* app = DownloaderApp();
    return app ? app->settings : none;
}

// Status bar: the connection parts read again from the link.
void RefreshStatusBar() { ShowStatusId(0); }

bool Quitting() { return theProgramState.quitting != 0; }

const char* Answer() { return theTransferState.receiveBuffer; }
int AnswerLength() { return theTransferState.receivedLength; }

// A connection command refused while the program is busy (with the beep).
bool RefusedWhileBusy() { return theBusyCounter.RefuseWhenBusy(); }

// The binary-family flag held 0 for a scope: a receiver just connected
// still speaks sentences, whatever its family.
class HoldBinaryFamily {
public:
    HoldBinaryFamily(int& flag, bool hold) : flag_(flag), saved_(flag) {
        if (hold) flag_ = 0;
    }
    ~HoldBinaryFamily() { flag_ = saved_; }
    HoldBinaryFamily(const HoldBinaryFamily&) = delete;
    HoldBinaryFamily& operator=(const HoldBinaryFamily&) = delete;

private:
    int& flag_;
    int saved_;
};

// The connecting state: busy, and the connecting clip over the list.
class Connecting {
public:
    explicit Connecting(CDirList& list) : list_(list) {
        theBusyCounter.Enter();
        if (list_.m_hWnd) list_.StartAnimation(IDR_CLIP_CONNECTING);
    }
    ~Connecting() {
        if (list_.m_hWnd) list_.StopAnimation();
        theBusyCounter.Leave();
    }
    Connecting(const Connecting&) = delete;
    Connecting& operator=(const Connecting&) = delete;

private:
    CDirList& list_;
};

// The transport server's port list; whether it names a serial port.
bool SerialPortsListed(const std::string& ports) { return ports.compare(0, 3, "COM") == 0; }

void SetAnswerTimeout(CHHDirView& pane, unsigned ms) {
    pane.answerTimeout = ms;
    theTransferState.answerTimeoutMs = ms;
}

// What the port query's answer told.
enum class PortReply { kNone, kOtherPort, kReceiverPort };

// Takes the answer of a port query that waited `waited` ms (0 or below: no
// answer): the answer time-out follows from the wait and the pane keeps the
// port letter; a letter that is no receiver port is reported.
PortReply TakePortAnswer(CHHDirView& pane, int waited, PortAnswer& found) {
    // A port answer too short for its letter is no answer.
    if (waited <= 0 || !ReadPortAnswer(Answer(), AnswerLength(), found)) return PortReply::kNone;
    SetAnswerTimeout(pane, AnswerTimeoutFromWait(waited));
    pane.portLetter = found.letter;
    if (!IsReceiverPortLetter(pane.portLetter)) {
        AfxMessageBox(IDS_NO_RECEIVER_PORT, MB_OK | MB_ICONERROR);
        return PortReply::kOtherPort;
    }
    return PortReply::kReceiverPort;
}

// The receiver type the identification query's answer names; kReceiverNone
// without an answer.
int TypeFromIdQuery() {
    if (SendCommandAndWait(kIdQuery, 0, kIdAnswer, kOneLineAnswer) <= 0) return kReceiverNone;
    return ReceiverTypeFromIdAnswer(Answer(), AnswerLength());
}

void ReportNotConnected() {
    wincore::Beep(MB_ICONEXCLAMATION);
    if (Quitting()) return;
    ShowStatusId(IDS_NOT_CONNECTED);
    AfxMessageBox(IDS_NOT_CONNECTED, MB_OK | MB_ICONERROR);
}

}  // namespace

int CHHDirView::ReceiverTypeFromId(const char* id) { return ReceiverTypeFromCode(id); }

// ---- The connection commands ----------------------------------------------

void CHHDirView::ConnectViaCable() {
    TransportLink& link = TheTransportLink();
    QelModemConnectionSettings& record = link.Settings();
    ProgramSettings& profile = Profile();
    const int offeredBaud = link.SerialLinkOpen() ? record.baud : profile.lastBaud;
    if (!link.SelectTransportServer(kLinkCable)) return;

    ShowStatusId(IDS_ENUMERATING_PORTS);
    CWaitBox::Open(ProgramString(IDS_ENUMERATING_PORTS).c_str(), this);
    const std::string ports = link.GetPortListText();
    CloseWaitBox();
    ShowStatusId(AFX_IDS_IDLEMESSAGE);
    if (!SerialPortsListed(ports)) {
        AfxMessageBox(IDS_NO_COMM_PORTS, MB_OK | MB_ICONERROR);
        return;
    }

    const short rememberedPort = static_cast<short>(record.port);
    const int rememberedBaud = record.baud;
    const bool newlyConnected = !link.SerialLinkOpen();
    record.port = profile.lastPort + 1;
    record.baud = offeredBaud;
    record.portOpen = link.SerialLinkOpen() ? 1 : 0;
    const int ok = QueryCommParam(ports.c_str(), ProgramString(IDS_CONNECT_CABLE_CAPTION).c_str(), &record);
    const int chosenBaud = record.baud;
    profile.lastBaud = chosenBaud;
    record.baud = rememberedBaud;
    if (!ok) {
        record.port = rememberedPort;
        return;
    }
    record.port = record.port > 0 ? record.port - 1 : 0;
    if (newlyConnected && !ConnectAndIdentify(record.port)) {
        ReportNotConnected();
        return;
    }
    {
        HoldBinaryFamily hold(enabledActions[kEnabledMemoryRead], newlyConnected);
        ChangeLinkSpeed(chosenBaud, 1);
    }
    if (!MainWindowExists() || theProgramState.cancel) return;
    if (newlyConnected) OpenPane();
    Refresh(nullptr, nullptr);
}

void CHHDirView::ConnectViaIR() {
    if (RefusedWhileBusy()) return;
    TransportLink& link = TheTransportLink();
    QelModemConnectionSettings& record = link.Settings();
    ProgramSettings& profile = Profile();
    if (!link.SelectTransportServer(kLinkInfrared)) return;
    const std::string ports = link.GetPortListText();
    if (!SerialPortsListed(ports)) {
        AfxMessageBox(IDS_NO_COMM_PORTS, MB_OK | MB_ICONERROR);
        return;
    }

    const int rememberedPort = record.port;
    const int rememberedBaud = record.baud;
    const char rememberedParity = record.parity;
    const bool newlyConnected = !link.SerialLinkOpen();
    record.port = profile.lastPort + 1;
    if (newlyConnected) record.baud = profile.lastBaud;
    QelIRParam param;
    param.port = record.port;
    param.portOpen = link.SerialLinkOpen() ? 1 : 0;
    param.baud = record.baud;
    if (!QueryIRParam(ports.c_str(), ProgramString(IDS_CONNECT_IR_CAPTION).c_str(), &param)) {
        record.port = rememberedPort;
        record.baud = rememberedBaud;
        return;
    }
    // -1: the dialog could not change the port (the link is open).
    record.port = param.port == -1 ? rememberedPort : param.port - 1;
    record.parity = param.parity;
    bool connected = !newlyConnected || ConnectAndIdentify(record.port);
    if (!connected) ReportNotConnected();
    else ChangeLinkSpeed(param.baud, 1);
    record.parity = rememberedParity;
    if (!connected || !MainWindowExists() || theProgramState.cancel) return;
    if (newlyConnected) OpenPane();
    Refresh(nullptr, nullptr);
}

void CHHDirView::ConnectViaUsb() {
    if (RefusedWhileBusy()) return;
    TransportLink& link = TheTransportLink();
    if (!link.SelectTransportServer(kLinkUsb)) return;
    // No transfer runs: a removal seen from now on disconnects at once.
    SetEvent(TransferDoneEvent());
    const std::string devices = link.GetUsbDeviceListText(kUsbListCharacters);
    if (devices.empty()) {
        AfxMessageBox(IDS_NO_USB_DEVICE, MB_OK | MB_ICONERROR);
        return;
    }
    QelUSBParam param;
    if (!QueryUSBParam(devices.c_str(), ProgramString(IDS_CONNECT_USB_CAPTION).c_str(), &param)) return;
    if (param.deviceIndex < 0) return;
    if (!link.OpenUsbDevice(static_cast<short>(param.deviceIndex))) return;
    if (!ConnectAndIdentifyUsb()) {
        wincore::Beep(MB_ICONEXCLAMATION);
        Disconnect();
        if (!Quitting()) {
            ShowStatusId(IDS_NOT_CONNECTED);
            AfxMessageBox(IDS_NOT_CONNECTED, MB_OK | MB_ICONERROR);
        }
        return;
    }
    if (!MainWindowExists() || theProgramState.cancel) return;
    OpenPane();
    Refresh(nullptr, nullptr);
}

// ---- Finding and identifying the receiver -----------------------------------

int CHHDirView::ConnectAndIdentify(int port) {
    if (theBusyCounter.Busy()) return 0;
    TransportLink& link = TheTransportLink();
    QelModemConnectionSettings& record = link.Settings();
    ProgramSettings& profile = Profile();
    const bool infrared = link.ActiveKind() == kLinkInfrared;
    const bool cable = link.ActiveKind() == kLinkCable;

    long firstBaud = 0;  // none when the link was open already
    if (!link.SerialLinkOpen()) {
        theBusyCounter.Enter();
        ShowStatusId(IDS_OPENING_PORT);
        record.baud = infrared ? kInfraredOpeningBaud : profile.lastBaud;
        const short opened = link.OpenLink(static_cast<short>(port));
        theBusyCounter.Leave();
        if (opened != 0) {
            ReportError(opened, nullptr);
            return 0;
        }
        firstBaud = record.baud;
    }

    bool success = false;
    {
        Connecting connecting(List());
        SetAnswerTimeout(*this, infrared ? kInfraredProbeTimeoutMs : kProbeTimeoutMs);
        portLetter = 0;
        // A handheld on a cable holds clear-to-send low and speaks only its
        // own sentences.
        const bool handheld = cable && !link.ClearToSend();
        const std::vector<long> bauds = ProbeBauds(infrared, firstBaud);
        theProgramState.cancel = 0;
        theProgramState.abortAndDisconnect = 0;

        bool answered = false;
        size_t next = 0;
        for (bool first = true; !theProgramState.cancel; first = false) {
            if (!first) {
                bool set = false;
                while (!set && next < bauds.size()) set = link.SetLinkBaud(bauds[next++]) == 0;
                if (!set) break;
            }
            char status[160];
            std::snprintf(status, sizeof status, ProgramString(IDS_LOOKING_FOR_REMOTE).c_str(), port + 1,
                          static_cast<long>(record.baud));
            if (!PumpProgramMessages(status)) break;
            if (handheld) {
                SendOnly(kHandheldHandOff, 0, 300);
                SendOnly(kHandheldNmeaOff, 0, 200);
                const int waited = SendCommandAndWait(kHandheldVersionQuery, 0, kHandheldVersionAnswer, kOneLineAnswer);
                if (waited <= 0) continue;
                SetAnswerTimeout(*this, AnswerTimeoutFromWait(waited));
            } else {
                // A NUL byte first wakes a cable receiver's port.
                if (cable) SendOnly("", 1, 100);
                PortAnswer found;
                const PortReply reply =
                    TakePortAnswer(*this, SendCommandAndWait(kPortQuery, 0, kPortAnswer, kOneLineAnswer), found);
                if (reply == PortReply::kNone) continue;
                if (reply == PortReply::kOtherPort) break;
                const long baud = BaudOfSpeedCode(found.speedCode);
                if (baud > 0 && baud != record.baud) {
                    record.baud = baud;
                    link.ApplyLineSettings();
                }
            }
            if (cable) connectBaud = record.baud;
            answered = true;
            break;
        }

        int type = kReceiverNone;
        if (answered) {
            type = handheld ? ReceiverTypeFromVersionAnswer(Answer(), AnswerLength(), theProgramState.receiverType)
                            : TypeFromIdQuery();
        }
        if (type < kReceiverNone) success = FinishConnection(type, false);
    }
    if (Quitting()) return 0;
    if (!success) Disconnect();
    return success ? 1 : 0;
}

int CHHDirView::ConnectAndIdentifyUsb() {
    if (theBusyCounter.Busy()) return 0;
    bool success = false;
    {
        Connecting connecting(List());
        theProgramState.cancel = 0;
        theProgramState.abortAndDisconnect = 0;
        SetAnswerTimeout(*this, kUsbFirstTimeoutMs);
        PortAnswer found;
        if (TakePortAnswer(*this, SendCommandAndWait(kPortQuery, 0, kPortAnswer, kOneLineAnswer), found) ==
            PortReply::kReceiverPort) {
            const int type = TypeFromIdQuery();
            if (type < kReceiverNone) success = FinishConnection(type, true);
        }
    }
    if (Quitting()) return 0;
    return success ? 1 : 0;
}

bool CHHDirView::FinishConnection(int type, bool usb) {
    QelModemConnectionSettings& record = TheTransportLink().Settings();
    ProgramSettings& profile = Profile();
    ShowStatusId(IDS_CONNECTED);
    RefreshStatusBar();
    theProgramState.receiverType = type;
    if (type == kReceiverJTop && !AwaitStorageCard()) {
        theProgramState.receiverType = kReceiverNone;
        return false;
    }

    SetReceiverType(type);
    GetEnabledActions(enabledActions);
    SetDownloadSpeed(usb || record.baud > kFastDownloadAbove ? 1 : 0);
    if (!usb) {
        if (type != kFixedSpeedType) profile.lastBaud = record.baud;
        profile.lastPort = record.port;
    }
    titleSuffix = std::string(" -> ") + ReceiverTypeName(type);
    if (settings->currentDir.empty() || !enabledActions[kEnabledDirectories]) settings->currentDir = "::\\";

    const int result = QuietAction(kActionConnect, nullptr, 0, nullptr);
    if (result != 0) {
        // A receiver that stops answering while it is being identified
        // did not go into its download mode.
        if (!Quitting()) ReportError(result == IDS_NO_RESPONSE ? kAnswerNoFileSystemAck : result, nullptr);
        return false;
    }
    return true;
}

bool CHHDirView::AwaitStorageCard() {
    const int card = QueryCardState();
    if (card == -3) {
        AfxMessageBox(IDS_NO_SD_CARD, MB_OK | MB_ICONERROR);
        return false;
    }
    if (card != -2) return true;
    if (List().m_hWnd) List().StartAnimation(IDR_CLIP_MOUNTING);
    for (;;) {
        if (!WaitPumping(1000, nullptr)) return false;
        const int percent = QueryMountProgress();
        if (percent < 0) return false;
        ShowStatusNumber(IDS_MOUNTING_FILE_SYSTEM, percent);
        if (percent >= 100) break;
    }
    if (List().m_hWnd) List().StartAnimation(IDR_CLIP_CONNECTING);
    return true;
}

int CHHDirView::QueryCardState() {
    if (SendCommandAndWait(kCardQuery, 0, kCardAnswer, kOneLineAnswer) <= 0) return -1;
    return CardStateFromAnswer(Answer(), AnswerLength());
}

int CHHDirView::QueryMountProgress() {
    if (SendCommandAndWait(kMountQuery, 0, kMountAnswer, kOneLineAnswer) <= 0) return -1;
    const int percent = MountPercentFromAnswer(Answer(), AnswerLength());
    if (percent != 0) return percent;
    if (SendCommandAndWait(kCardQuery, 0, kCardAnswer, kOneLineAnswer) <= 0) return -1;
    return FindInAnswer(Answer(), AnswerLength(), "BUSY") >= 0 ? 0 : -2;
}

// ---- The link speed -----------------------------------------------------------

void CHHDirView::SetReceiverBaud() {
    QelModemConnectionSettings& record = TheTransportLink().Settings();
    const int type = theProgramState.receiverType;
    bool capped = false;
    record.baud = ReceiverBaudForType(type, record.baud, capped);
    if (capped) AfxMessageBox(IDS_MORVA_BAUD_LIMIT, MB_OK);
    SpeedCommand command;
    if (!MakeSpeedCommand(type, BinaryFamily(), portLetter, record.baud, command)) {
        AfxMessageBox(IDS_BAUD_NOT_SUPPORTED, MB_OK | MB_ICONERROR);
        return;
    }
    SendOnly(command.text.c_str(), command.rawLength, 100);
}

void CHHDirView::ChangeLinkSpeed(int baud, int reportFailure) {
    TransportLink& link = TheTransportLink();
    QelModemConnectionSettings& record = link.Settings();
    if (!link.SerialLinkOpen() || baud == record.baud) return;
    const int type = theProgramState.receiverType;
    if (type == kFixedSpeedType) {
        AfxMessageBox(IDS_BAUD_NOT_SUPPORTED_BY_REMOTE, MB_OK);
        return;
    }
    theBusyCounter.Enter();
    const std::string status = ProgramString(IDS_SETTING_BAUD);
    ShowStatusText(status.c_str());
    const int oldBaud = record.baud;
    const bool infrared = link.ActiveKind() == kLinkInfrared;
    for (int attempt = 0; attempt < kSpeedTries; ++attempt) {
        record.baud = baud;
        SetReceiverBaud();
        WaitPumping(infrared ? 2500 : 500, status.c_str());
        if (link.ApplyLineSettings() != 0) continue;
        WaitPumping(400, nullptr);
        const LinkCheck check = LinkCheckFor(type, BinaryFamily());
        const int answerMode = check.rawLength > 0 ? check.rawLength : kOneLineAnswer;
        if (SendCommandAndWait(check.command.c_str(), check.rawLength, check.answerPrefix.c_str(), answerMode) > 0) {
            SetDownloadSpeed(baud > kFastDownloadAbove ? 1 : 0);
            if (type != kReceiverMorvaQt) Profile().lastBaud = baud;
            RefreshStatusBar();
            theBusyCounter.Leave();
            return;
        }
        record.baud = oldBaud;
        link.ApplyLineSettings();
        WaitPumping(400, nullptr);
    }
    theBusyCounter.Leave();
    if (reportFailure && !Quitting()) AfxMessageBox(IDS_BAUD_NOT_SUPPORTED_BY_REMOTE, MB_OK);
}

// ---- Disconnection, another receiver, a USB device pulled out ------------------

void CHHDirView::Disconnect() {
    TransportLink& link = TheTransportLink();
    CloseWaitBox();
    if (theProgramState.receiverType == kReceiverNone) {
        link.CloseLink();
        return;
    }
    short closed = 0;
    // The device is gone: nothing more goes over the link.
    if (theProgramState.abortAndDisconnect) closed = link.CloseLink();
    if (link.SerialLinkOpen() || link.UsbLinkOpen()) {
        theBusyCounter.Enter();
        ShowStatusId(IDS_DISCONNECTING);
        CWaitBox::Open(ProgramString(IDS_DISCONNECTING).c_str(), this);
        if (link.ActiveKind() == kLinkCable) {
            // The receiver goes back to the speed it was found at; the
            // user's speed stays remembered.
            const int lastBaud = Profile().lastBaud;
            ChangeLinkSpeed(connectBaud, 0);
            Profile().lastBaud = lastBaud;
        }
        if (MainWindowExists()) {
            const int result = QuietAction(kActionEndSession, nullptr, 0, nullptr);
            if (result != 0) ReportError(result, nullptr);
            closed = link.CloseLink();
        }
        CloseWaitBox();
        theBusyCounter.Leave();
        if (!MainWindowExists()) return;
        ShowStatusId(IDS_DISCONNECTED);
    }
    if (closed != 0 && closed != kNoLink) {
        ReportError(closed, nullptr);
    } else {
        theProgramState.receiverType = kReceiverNone;
        sessionInfoAvailable = 0;
        for (int& flag : enabledActions) flag = 0;
        titleSuffix.clear();
    }
    if (!m_hWnd) return;
    ClearEntries();
    FillList();
    ShowStatusText("");
    UpdateTitle();
    CaptionBar().Clear();
}

void CHHDirView::SwitchDataSource() {
    TransportLink& link = TheTransportLink();
    QelModemConnectionSettings& record = link.Settings();
    ProgramSettings& profile = Profile();
    // The kind before the link closes.
    const int kind = link.ActiveKind();
    const int baudBefore = profile.lastBaud;
    Disconnect();
    char prompt[256];
    std::snprintf(prompt, sizeof prompt, ProgramString(IDS_SWITCH_SOURCE_PROMPT).c_str(), profile.lastPort + 1);
    CSwitchSourceDlg dialog(prompt, kind == kLinkInfrared ? 1 : 0, this);
    if (dialog.DoModal() != IDOK) return;
    const int chosen = dialog.m_link == 1 ? kLinkInfrared : kLinkCable;
    // The closed link left no kind: the chosen server is made current again.
    if (!link.SelectTransportServer(chosen)) return;
    const char rememberedParity = record.parity;
    if (chosen == kLinkInfrared) record.parity = 1;
    if (!ConnectAndIdentify(profile.lastPort)) {
        ReportNotConnected();
    } else {
        {
            HoldBinaryFamily hold(enabledActions[kEnabledMemoryRead], true);
            ChangeLinkSpeed(baudBefore, 1);
        }
        OpenPane();
        Refresh(nullptr, nullptr);
    }
    record.parity = rememberedParity;
}

void CHHDirView::OnUsbDeviceRemoved() {
    TransportLink& link = TheTransportLink();
    if (!link.UsbLinkOpen()) return;
    theProgramState.abortAndDisconnect = 1;
    theProgramState.cancel = 1;
    if (!theBusyCounter.Busy()) {
        PostMessage(WM_COMMAND, MAKEWPARAM(ID_DISCONNECT, 0), 0);
        AfxMessageBox(IDS_USB_DEVICE_REMOVED, MB_OK | MB_ICONERROR);
        return;
    }
    if (CProgressDlg* progress = theProgramState.progressDialog) progress->DestroyWindow();
    CWaitBox::Open(ProgramString(IDS_USB_DEVICE_REMOVED).c_str(), this);
    // The done event resets when waited for: a look that finds it set sets
    // it again.
    HANDLE done = TransferDoneEvent();
    if (WaitForSingleObject(done, 0) == WAIT_OBJECT_0) {
        SetEvent(done);
        PostMessage(WM_COMMAND, MAKEWPARAM(ID_DISCONNECT, 0), 0);
    } else {
        // The running transfer stops; its action then posts Disconnect.
        link.AddAbortAtom();
    }
}
