#include "header_data_sheet.h"

// Dialog templates of the three pages.
namespace {
constexpr UINT kObsPage = 133;
constexpr UINT kNavPage = 134;
constexpr UINT kMetPage = 135;
}  // namespace

CMyPropertyPageObs::CMyPropertyPageObs(const ObsAdditionalData& data) : CPropertyPage(kObsPage), data_(data) {}
CMyPropertyPageNav::CMyPropertyPageNav(const NavAdditionalData& data) : CPropertyPage(kNavPage), data_(data) {}
CMyPropertyPageMet::CMyPropertyPageMet(const MetAdditionalData& data) : CPropertyPage(kMetPage), data_(data) {}

CMyPropertySheet1::CMyPropertySheet1(const dataObsNavMet& record, const char* caption, CWnd* parent)
    : CPropertySheet(caption, parent), pageObs(record.obsData), pageNav(record.navData), pageMet(record.metData) {}
