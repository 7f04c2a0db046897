#pragma once
// The main sheet's pages. The two conversion pages (raw to RINEX, RINEX to
// raw) hold their directory pairs, show them, answer the sheet's About
// button and the help request; their file sets, options and runs come in
// their own files. The two handheld-format pages are built with their
// directories but never added to the sheet.
#include "afx_propsheet.h"

// What every page of the sheet shares: its two directories and whether a
// conversion of the page is unfinished (the sheet refuses to close then).
class ConversionPage : public CPropertyPage {
public:
    ConversionPage(UINT templateId, UINT helpContext, const char* inputDirectory, const char* outputDirectory);

    // Set by the page while a conversion thread of its own still runs.
    bool runUnfinished = false;

protected:
    // Shows the directories in upper case in the two labels.
    void ShowDirectories(int inputLabel, const CString& input, int outputLabel, const CString& output);
    // The sheet's About button: the About box, and nothing applied.
    BOOL OnApply() override;
    // Help on `context`, or on the page's own context when it is 0.
    BOOL OnCommandHelp(LPARAM context) override;

    CString initialInput_;
    CString initialOutput_;

private:
    UINT helpContext_;
};

// Raw files to RINEX (CMyPropertyPage1, slots 0 and 1): raw_to_rinex_page.h.

// RINEX files to raw files; slots 2 and 3.
class CMyPropertyPage2 : public ConversionPage {
public:
    CMyPropertyPage2(const char* inputDirectory = "", const char* outputDirectory = "");

    CString inputDir;   // with a trailing backslash; read back at exit
    CString outputDir;

protected:
    BOOL OnInitDialog() override;
};

// Handheld-format pages: constructed with slots 4/5 and 6/7, never shown;
// the settings keep those slots as loaded.
class CMyPropertyPage3 : public ConversionPage {
public:
    CMyPropertyPage3(const char* inputDirectory = "", const char* outputDirectory = "");
};

class CMyPropertyPage4 : public ConversionPage {
public:
    CMyPropertyPage4(const char* inputDirectory = "", const char* outputDirectory = "");
};
