#pragma once
// VzTPrintout, "Print Graph": the active plot view drawn on one page below
// the header block, through the view's own paint routine laid out for the
// page. Without an active plot view the page stays empty.
#include "owl_printer.h"

namespace owl {
class TMDIClient;
}

namespace vezlo {

class VzTPrintout : public owl::TPrintout {
public:
    explicit VzTPrintout(owl::TMDIClient& client);
    void GetDialogInfo(int& minPage, int& maxPage) override { minPage = maxPage = 0; }
    void PrintPage(HDC dc, int page, SIZE pageSize) override;

private:
    owl::TMDIClient& client_;
};

}  // namespace vezlo
