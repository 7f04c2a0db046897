#pragma once
// Stand-ins for the writers' job (RinBase) and host (WriterHost): they
// record what a writer reports and answer its questions as a test says.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "rinex_base.h"
#include "writer_host.h"

class FakeWriterJob : public RinBase {
public:
    int GetStatus() override { return status; }
    void SetStatus(int code, const char*) override { status = code; }
    // Non-zero from the abortAtCall-th query on (1 = the first); 0 = never.
    int GetAbort() override { return abortAtCall > 0 && ++abortCalls >= abortAtCall; }
    void GetProgress(float* percent) override { *percent = progress; }
    void GetGroupProgress(int* group, float* percent) override { *group = 0, *percent = progress; }
    int GetUseGps() override { return 1; }
    int GetUseGlonass() override { return 1; }
    void GetOverwriteMode(int* always, int* ask, int* never) override { *always = 1, *ask = 0, *never = 0; }
    void SetProgress(float percent) override { progress = percent; progressCalls++; }
    void SetGroupProgress(int, float percent) override { progress = percent; }
    int AddMessage(const char* text) override {
        messages.push_back(text);
        return 1;
    }

    int status = -1;
    int abortAtCall = 0;
    int abortCalls = 0;
    float progress = 0;
    int progressCalls = 0;
    std::vector<std::string> messages;
};

class FakeWriterHost : public WriterHost {
public:
    bool ConfirmReplace(const char* path, ReplaceQuestion who) override {
        questions.push_back(path);
        askedAs.push_back(who);
        return answerYes;
    }
    // The library's own texts of the messages the writers queue.
    std::string OwnText(int id) override;
    std::string ProgramText() override { return "TRANZOLIB V1.0"; }
    // 2026-12-17 03:50.
    std::tm LocalNow() override;
    // The time in a zone `localOffset` seconds ahead of UTC.
    std::tm LocalTime(int32_t secondsSince1970) override;

    bool answerYes = true;
    int localOffset = 7200;
    std::vector<std::string> questions;
    std::vector<ReplaceQuestion> askedAs;
};
