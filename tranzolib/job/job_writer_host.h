#pragma once
// The writers' host in a running job: the overwrite question as an
// ownerless Yes/No message box on the thread that runs the job, the
// library's own message texts and its program text.
#include "writer_host.h"

class JobWriterHost : public WriterHost {
public:
    // RINEX writers: the user's default locale while the box is shown (the
    // previous one set again afterwards) and the language library's texts
    // first; raw-file writers: the library's own texts.
    bool ConfirmReplace(const char* path, ReplaceQuestion who) override;
    std::string OwnText(int id) override;
    std::string ProgramText() override;
    // The system's local time (thread-safe, unlike the C library's).
    std::tm LocalNow() override;
};
