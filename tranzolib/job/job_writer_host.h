#pragma once
// The writers' host in a running job: the overwrite question as an
// ownerless Yes/No message box on the thread that runs the job, the
// library's own message texts and its program text.
#include "rinex_base.h"
#include "writer_host.h"

class JobWriterHost : public WriterHost {
public:
    // `job` is the running job whose abort flag the question heeds.
    explicit JobWriterHost(RinBase& job) : job_(job) {}

    // RINEX writers: the user's default locale while the box is shown (the
    // previous one set again afterwards) and the language library's texts
    // first; raw-file writers: the library's own texts.
    // Once the job is asked to stop, no file is replaced: the question is
    // not shown, and a Yes given while the stop was pending counts as No
    // (the box is ownerless, so the program's windows take input meanwhile).
    bool ConfirmReplace(const char* path, ReplaceQuestion who) override;
    std::string OwnText(int id) override;
    std::string ProgramText() override;
    // The system's local time (thread-safe, unlike the C library's).
    std::tm LocalNow() override;

private:
    RinBase& job_;
};
