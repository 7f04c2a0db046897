#pragma once
// The USB server. No driver of ours reaches a receiver on USB (and Wine
// offers none), so its device list is always empty: the program then keeps
// its USB commands disabled, and nothing is ever opened or removed, so it
// never posts UsbDeviceRemovedMessage or UsbDeviceChangeMessage. The calls
// behave as on a server without a device; tests put a fake with devices in
// its place (transport_server_factory.h).
#include "transport_server.h"

class UsbServer : public TransportServer {
public:
    short ReadBytes(char* data, short count) override { return PortNotOpen; }
    short WriteBytes(const char* data, short length) override { return PortNotOpen; }
    short WriteStatus() override { return PortNotOpen; }
    void PurgeInput() override {}
    short ClosePort() override { return PortNotOpen; }
    void SetBufferSizes(short input, short output) override {}
    void GetErrorText(std::string& text, short code) override { text = TransportCodeText(code); }
    BOOL InputOverflow() override { return FALSE; }
    short ReadCount(char* data, short count, long timeoutMs) override { return PortNotOpen; }
    short ReadLine(char* data, short max, short terminator, long timeoutMs) override { return PortNotOpen; }
    short DownloadFile(const char* targetPath, long size, HWND window) override { return PortNotOpen; }
    short TransferFile(HWND window, const char* targetPath) override { return PortNotOpen; }

    void SetNotifyWindow(HWND window) override { notifyWindow_ = window; }
    short OpenDevice(short index) override { return NoDevice; }
    void GetDeviceList(std::string& list) override { list.clear(); }

private:
    HWND notifyWindow_ = nullptr;  // kept for the messages a device would cause
};
