#pragma once
// The handheld-format tests' fixture: the harness sheet over four scratch
// folders, run modally on the test's thread while a driver works its pages
// from a second thread, as a person would.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

#include "harness_sheet.h"
#include "test_application.h"
#include "test_files.h"

class HandheldHarnessTest : public ::testing::Test {
protected:
    // Runs the sheet; `drive` gets page 3's window, or page 4's (its tab is
    // shown first) when `page4` is set. The sheet is closed afterwards.
    void Run(const std::function<void(HWND page)>& drive, bool page4 = false);

    // The page's set `i`.
    const InputOutputAdditionalData& Set3(size_t i) const { return sheet->page3.jobs.sets.at(i); }
    const InputOutputFiles& Set4(size_t i) const { return sheet->page4.jobs.sets.at(i); }

    // Upper-case form of a folder, as the pages' labels show it.
    static std::string Upper(std::string text);

    TestApplication application;
    ScratchDir handheldIn, rinexOut, rinexIn, handheldOut;
    HandheldHarnessSheet* sheet = nullptr;
};

// The text of control `id` of `page`.
std::string ItemText(HWND page, int id);
bool ItemEnabled(HWND page, int id);
