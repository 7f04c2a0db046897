#pragma once
// The pages of the session-information sheet. Each reads the caller's file
// entry when it is constructed and writes its own fields back on OK, only
// when its dialog was created (the page was shown).
#include <array>

#include "afx_propsheet.h"
#include "meteo_readings.h"
#include "wendel32.h"

// Antenna heights before and after the session (metres, -10000 to 10000).
class CAntennaHeightPage : public CPropertyPage {
public:
    explicit CAntennaHeightPage(FileEntry& entry);

    float m_before;
    float m_after;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnApply() override;

private:
    FileEntry* entry_;
};

// Receiver number, antenna number and operator (3 characters each) and the
// comment (13 characters).
class CCommentPage : public CPropertyPage {
public:
    explicit CCommentPage(FileEntry& entry);

    CString m_receiverNumber;
    CString m_antennaNumber;
    CString m_operator;
    CString m_comment;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnApply() override;

private:
    FileEntry* entry_;
};

// The weather readings before and after the session in the run's units,
// with the wet-bulb temperature and the humidity of a side linked: an edit
// left after a change recomputes the other one. Values outside what the
// entry can hold are refused when the page is left or confirmed.
class CMeteoPage : public CPropertyPage {
public:
    explicit CMeteoPage(FileEntry& entry);

    // In storage units (degrees Celsius, millibar, percent).
    const MeteoReadings& Readings() const { return readings_; }
    const MeteoUnits& Units() const { return units_; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnApply() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // The unit radio buttons: read under the old units, show under the new
    // ones; nothing is recomputed.
    void ChangeUnits(MeteoUnits units);
    // The edit of `field` lost the focus after a change.
    void Recompute(MeteoField field);
    void ShowUnitChoice();

    FileEntry* entry_;
    MeteoReadings readings_;
    MeteoUnits units_;
    // Set by every change notification of an edit (the page's own
    // rewriting included), cleared by the recomputation its focus loss
    // makes. Indexed by MeteoField.
    std::array<int, kMeteoFieldCount> changed_{};
};
