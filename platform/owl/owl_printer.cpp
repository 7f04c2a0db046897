/*
 * Prints a printout page by page, either on an injected device or on the printer context that a
 * print dialog returns. Print asks the printout for its page range, obtains the device, hands its
 * context and page size to the printout and then loops over the pages. Setup and Print share the
 * two settings handles, so the choice made in one dialog is passed into the next. The dialog
 * runner and the device override are process-wide and apply to whichever TPrinter is used.
 */
#include "owl_printer.h"

#include <climits>

namespace owl {
namespace {

// Being a function-local static, the runner is constructed on first use, whatever the order of
// static initialization.
TPrinter::DialogRunner& Runner() {
    static TPrinter::DialogRunner runner;
    return runner;
}
TPrintDevice* g_device = nullptr;

BOOL RunPrintDialog(PRINTDLGA& dialog) { return Runner() ? Runner()(dialog) : PrintDlgA(&dialog); }

// The printer's device context from the print dialog.
class PrinterDevice : public TPrintDevice {
public:
    explicit PrinterDevice(HDC dc) : dc_(dc) {}
    ~PrinterDevice() override {
        if (dc_) DeleteDC(dc_);
    }
    HDC Dc() override { return dc_; }
    bool BeginDocument(const char* title) override {
        DOCINFOA info = {};
        info.cbSize = sizeof info;
        info.lpszDocName = title;
        return ::StartDocA(dc_, &info) > 0;
    }
    bool BeginPage() override { return ::StartPage(dc_) > 0; }
    bool FinishPage() override { return ::EndPage(dc_) > 0; }
    void FinishDocument() override { ::EndDoc(dc_); }
    void AbortDocument() override { ::AbortDoc(dc_); }

private:
    HDC dc_;
};

}  // namespace

SIZE TPrintDevice::PageSize() {
    HDC dc = Dc();
    return SIZE{GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
}

void TPrinter::SetDialogRunner(DialogRunner runner) { Runner() = std::move(runner); }
void TPrinter::SetDeviceOverride(TPrintDevice* device) { g_device = device; }

TPrinter::TPrinter() = default;

TPrinter::~TPrinter() {
    if (devMode_) GlobalFree(devMode_);
    if (devNames_) GlobalFree(devNames_);
}

void TPrinter::Setup(HWND parent) {
    PRINTDLGA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = parent;
    dialog.hDevMode = devMode_;
    dialog.hDevNames = devNames_;
    dialog.Flags = PD_PRINTSETUP;
    if (RunPrintDialog(dialog)) {
        devMode_ = dialog.hDevMode;
        devNames_ = dialog.hDevNames;
    }
}

bool TPrinter::Print(HWND parent, TPrintout& printout, bool prompt) {
    int minPage = 1, maxPage = 1;
    printout.GetDialogInfo(minPage, maxPage);
    std::unique_ptr<TPrintDevice> printer;
    TPrintDevice* device = g_device;
    if (!device) {
        PRINTDLGA dialog = {};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = parent;
        dialog.hDevMode = devMode_;
        dialog.hDevNames = devNames_;
        dialog.Flags = PD_RETURNDC | (prompt ? 0 : PD_RETURNDEFAULT) | (maxPage == 0 ? PD_NOPAGENUMS : 0);
        dialog.nMinPage = static_cast<WORD>(minPage);
        dialog.nMaxPage = static_cast<WORD>(maxPage);
        dialog.nFromPage = dialog.nMinPage;
        dialog.nToPage = dialog.nMaxPage;
        // Cancel and a missing context both leave here, before the stored handles change and
        // before the printout hears more than GetDialogInfo.
        if (!RunPrintDialog(dialog) || !dialog.hDC) return false;
        devMode_ = dialog.hDevMode;
        devNames_ = dialog.hDevNames;
        // The unique_ptr deletes the context on each later return; with an override it stays
        // empty, as that device is not owned.
        printer.reset(new PrinterDevice(dialog.hDC));
        device = printer.get();
    }
    HDC dc = device->Dc();
    SIZE pageSize = device->PageSize();
    printout.SetPrintParams(dc, pageSize);
    if (!device->BeginDocument(printout.GetTitle().c_str())) return false;
    printout.BeginDocument();
    // Without a page range the printout decides where the document ends.
    if (maxPage == 0) {
        minPage = 1;
        maxPage = INT_MAX;
    }
    // HasPage can end the range early: 1 to 3 with pages up to 2 prints two pages. If page 1 is
    // missing, an empty document still counts as success.
    for (int page = minPage; page <= maxPage && printout.HasPage(page); ++page) {
        if (!device->BeginPage()) {
            // On this path the printout's EndDocument is not called.
            device->AbortDocument();
            return false;
        }
        printout.PrintPage(dc, page, pageSize);
        if (!device->FinishPage()) {
            device->AbortDocument();
            return false;
        }
    }
    printout.EndDocument();
    device->FinishDocument();
    return true;
}

}  // namespace owl
