#pragma once
// Printing: TPrinter runs a TPrintout page by page on a print device. The
// device is the printer the print dialog returns (StartDoc, StartPage,
// EndPage, EndDoc on its device context); tests inject a device of their
// own (a memory device context that records the calls). The print and
// print-setup dialogs go through one seam as well.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

namespace owl {

// A printout: the pages it has and how each is drawn.
class TPrintout {
public:
    explicit TPrintout(const char* title) : title_(title ? title : "") {}
    virtual ~TPrintout() = default;
    const std::string& GetTitle() const { return title_; }
    // The pages (1-based) to print: [minPage, maxPage]; the default one page.
    // A maximum of 0 offers no page range: pages 1, 2, ... print while
    // HasPage says so.
    virtual void GetDialogInfo(int& minPage, int& maxPage) {
        minPage = 1;
        maxPage = 1;
    }
    // The device context and its page size (device pixels), before the
    // document starts.
    virtual void SetPrintParams(HDC dc, SIZE pageSize) {}
    // Around the pages of one document.
    virtual void BeginDocument() {}
    virtual void EndDocument() {}
    virtual bool HasPage(int page) { return page == 1; }
    // dc: the device context of the page; pageSize in device pixels.
    virtual void PrintPage(HDC dc, int page, SIZE pageSize) = 0;

private:
    std::string title_;
};

// Where the pages go.
class TPrintDevice {
public:
    virtual ~TPrintDevice() = default;
    virtual HDC Dc() = 0;
    // The printable page in device pixels; the default asks the device
    // context.
    virtual SIZE PageSize();
    virtual bool BeginDocument(const char* title) = 0;
    virtual bool BeginPage() = 0;
    virtual bool FinishPage() = 0;
    virtual void FinishDocument() = 0;
    virtual void AbortDocument() = 0;
};

class TPrinter {
public:
    TPrinter();
    virtual ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // The print-setup dialog owned by `parent`; keeps the choice for the
    // next print.
    void Setup(HWND parent);
    // Prints every page of the printout that exists; with `prompt` the print
    // dialog asks first (Cancel prints nothing). True when all pages went out.
    bool Print(HWND parent, TPrintout& printout, bool prompt);

    // The dialogs' seam: kind PD_PRINTSETUP or 0 (print); the runner fills
    // the PRINTDLGA and answers as PrintDlgA does.
    using DialogRunner = std::function<BOOL(PRINTDLGA& dialog)>;
    static void SetDialogRunner(DialogRunner runner);
    // A device that Print uses in place of the printer (not owned; null:
    // the printer again).
    static void SetDeviceOverride(TPrintDevice* device);

private:
    HGLOBAL devMode_ = nullptr;
    HGLOBAL devNames_ = nullptr;
};

}  // namespace owl
