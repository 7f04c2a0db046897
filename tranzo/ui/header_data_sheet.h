#pragma once
// The header-data sheet of "Additional info": Obs, Nav and Met pages over
// copies of one header-data record. (Declarations as the raw-to-RINEX page
// uses them; the sheet and its pages are built with their own work.)
#include "afx_propsheet.h"
#include "header_data_record.h"

class CMyPropertyPageObs : public CPropertyPage {
public:
    explicit CMyPropertyPageObs(const ObsAdditionalData& data);
    const ObsAdditionalData& GetData() const { return data_; }

private:
    ObsAdditionalData data_;
};

class CMyPropertyPageNav : public CPropertyPage {
public:
    explicit CMyPropertyPageNav(const NavAdditionalData& data);
    const NavAdditionalData& GetData() const { return data_; }

private:
    NavAdditionalData data_;
};

class CMyPropertyPageMet : public CPropertyPage {
public:
    explicit CMyPropertyPageMet(const MetAdditionalData& data);
    const MetAdditionalData& GetData() const { return data_; }

private:
    MetAdditionalData data_;
};

class CMyPropertySheet1 : public CPropertySheet {
public:
    // Copies the record's three parts into the pages; `caption` becomes the
    // window title when not empty.
    CMyPropertySheet1(const dataObsNavMet& record, const char* caption, CWnd* parent = nullptr);

    // 1 once the user pressed Apply.
    int WasApplied() const { return applied_; }

    CMyPropertyPageObs pageObs;
    CMyPropertyPageNav pageNav;
    CMyPropertyPageMet pageMet;

private:
    int applied_ = 0;
};
