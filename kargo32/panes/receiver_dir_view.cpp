// The receiver pane as the pane base's directory source.
#include "receiver_dir_view.h"

#include "downloader_app.h"

CHHDirView::CHHDirView(PaneSettings* paneSettings) : CDirView(paneSettings) {}
CHHDirView::~CHHDirView() = default;

void CHHDirView::OnInitialUpdate() {
    if (!firstUpdate) return;
    CDirView::OnInitialUpdate();
    firstUpdate = 0;
}
BOOL CHHDirView::OnCmdMsg(UINT id, CCmdUI* ui) { return CDirView::OnCmdMsg(id, ui); }
BOOL CHHDirView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return CDirView::OnMessage(message, wParam, lParam, result);
}
void CHHDirView::BeginBusy() { CDirView::BeginBusy(); }
void CHHDirView::EndBusy() { CDirView::EndBusy(); }
void CHHDirView::ReportError(int id, const char* arg) { CDirView::ReportError(id, arg); }
void CHHDirView::ListDrives() {}
void CHHDirView::ListDirectory() {}
int CHHDirView::GetCurrentDirectory(CString*) { return 0; }
int CHHDirView::ChangeDirectory(const char*) { return 0; }
int CHHDirView::DeleteFile(int, const char*, int) { return -1; }
int CHHDirView::CopyFileOut(int, const DragItem*, CProgressDlg*, int) { return -1; }
int CHHDirView::GetFreeSpace(double*) { return -1; }
int CHHDirView::DownloadReceiverFile(int, const PaneEntry*, CProgressDlg*) { return -1; }
void CHHDirView::OnSessionInfo() {}
void CHHDirView::OnReceiverSetup() {}
void CHHDirView::OnReceiverInfo() {}
void CHHDirView::OnMemoryDump() {}
long CHHDirView::EntrySize(int) const { return 0; }
std::string CHHDirView::PcDirectory() const { return std::string(); }
void CHHDirView::PostDisconnect() {}
bool CHHDirView::RemoveRawFilesOn() const { return true; }
std::string CHHDirView::DestinationPath() const { return std::string(); }
const PaneEntry* CHHDirView::EntryOfEngineIndex(int) const { return nullptr; }
int CHHDirView::QuietAction(int, void*, int, const void*) { return -1; }
INT_PTR CHHDirView::ShowSessionSheet(const PaneEntry*, FileEntry*, int) { return IDCANCEL; }
int CHHDirView::WriteSessionPiece(FileEntry*, int) { return -1; }
