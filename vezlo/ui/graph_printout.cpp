/*
 * Hands the printer DC to the active MDI child, looked up at print time; a child of another class
 * draws nothing.
 */
#include "graph_printout.h"

#include "owl_mdi.h"
#include "plot_view_base.h"

namespace vezlo {
namespace {
constexpr int kHeaderIndent = 5;  // characters from the page's left edge
}

VzTPrintout::VzTPrintout(owl::TMDIClient& client) : owl::TPrintout("_Print"), client_(client) {}

void VzTPrintout::PrintPage(HDC dc, int, SIZE) {
    if (auto* view = dynamic_cast<TBaseMDIChild*>(client_.GetActiveMDIChild())) view->PrintOnDC(dc, kHeaderIndent);
}

}  // namespace vezlo
