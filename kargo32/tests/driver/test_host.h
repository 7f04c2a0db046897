#pragma once
// The pane the driver's tests run actions for: files go to a scratch
// folder, errors and Disconnect commands are kept, and its window hands the
// server's progress messages to the transfer as the receiver pane does.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "action_host.h"
#include "output_file_registry.h"

// Posted to the host's window: the user closed the progress window (the
// program's current one becomes none).
constexpr UINT kCloseProgressMessage = WM_APP + 1;

class TestHost : public ActionHost, public OutputFileOwner {
public:
    explicit TestHost(std::string folder);
    ~TestHost() override;
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    long EntrySize(int) const override { return entrySize; }
    std::string PcDirectory() const override { return folder_; }
    HWND TransferWindow() const override { return window_; }
    OutputFileRegistry& Registry() override { return registry; }
    void ReportError(int id, const char* argument) override { errors.emplace_back(id, argument ? argument : ""); }
    void PostDisconnect() override { ++disconnects; }
    bool RemoveRawFilesOn() const override { return removeRawFiles; }

    std::string TransferItemName() const override { return itemName; }
    std::string TransferTargetName() const override { return targetName; }
    std::string DestinationPath() const override { return folder_; }

    // The item being transferred and its name at the destination (another
    // one: renamed at the overwrite prompt).
    std::string itemName = "SITEA03.123";
    std::string targetName = "SITEA03.123";
    OutputFileRegistry registry{*this};
    std::vector<std::pair<int, std::string>> errors;
    int disconnects = 0;
    bool removeRawFiles = false;
    long entrySize = 1000;
    // Progress messages the window handed on.
    static int progressMessages;

private:
    std::string folder_;
    HWND window_ = nullptr;
};
