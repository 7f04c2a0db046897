#pragma once
// EditMetCDialog: the modal "Edit" dialog (template 141) over one
// meteorological sample of the header-data sheet's Met page: date, time and
// the four readings, held in ten variables of the caller. Every field is
// checked when the user leaves it (a value out of range takes the nearer
// bound with a beep), and all of them again on OK, so that the values always
// make a valid sample line; a value taken to its bound says what the field
// takes, and OK then keeps the dialog open. Cancel leaves the variables
// untouched.
#include "afx_dialog.h"
#include "field_notes.h"

class EditMetCDialog : public CDialog {
public:
    // Local date and time (year 1980..2070, month 1..12, day 1..31, hour
    // 0..23, minute and second 0..59) and the readings: pressure (mbar),
    // dry temperature (degrees Celsius), relative humidity (%), zenith wet
    // delay (mm). The parent is the Met page.
    EditMetCDialog(int* year, int* month, int* day, int* hour, int* minute, int* second, float* pressure,
                   float* dryTemperature, float* humidity, float* zenithWetDelay, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    // Checks every field (the focused one has not been left yet), then reads
    // the ten values and ends with IDOK; a value taken to its bound, now or
    // when its field was left just before, is explained and the dialog
    // stays open.
    void OnOK() override;
    BOOL OnCommandHelp(LPARAM context) override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // The leave-field check of control `id`; false when it is no number field.
    bool CheckField(int id);
    void CheckDayOfMonthNow();
    std::string FieldText(int id) const;
    void SetFieldText(int id, const std::string& text);

    FieldNotes notes_;
    int* integers_[6];  // year, month, day, hour, minute, second
    float* readings_[4];  // pressure, dry temperature, humidity, zenith wet delay
};
