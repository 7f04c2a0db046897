// The receiver pane's connection and link speed: placeholder bodies that
// keep the pane linking until the connection lands.
#include "receiver_dir_view.h"

void CHHDirView::ConnectViaCable() {}
void CHHDirView::ConnectViaIR() {}
void CHHDirView::ConnectViaUsb() {}
void CHHDirView::Disconnect() {}
void CHHDirView::SwitchDataSource() {}
void CHHDirView::OnUsbDeviceRemoved() {}
int CHHDirView::ConnectAndIdentify(int) { return 0; }
int CHHDirView::ConnectAndIdentifyUsb() { return 0; }
int CHHDirView::ReceiverTypeFromId(const char*) { return 19; }
int CHHDirView::QueryCardState() { return -1; }
int CHHDirView::QueryMountProgress() { return -1; }
void CHHDirView::SetReceiverBaud() {}
void CHHDirView::ChangeLinkSpeed(int, int) {}
