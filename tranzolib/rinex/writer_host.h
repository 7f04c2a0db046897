#pragma once
// What the library's writers need from the Win32 edge of the library: the
// user's Yes/No answer to the overwrite question, the library's own message
// texts and the program text of the headers. The job passes the real one
// (job/job_writer_host.h); tests pass a fake, so that the writers build and
// run without Win32.
#include <cstdint>
#include <ctime>
#include <string>

// Which writer asks: the RINEX observation, navigation and meteorological
// writers ask in the user's locale with the language library's text first;
// the raw-file writers ask with the library's own text.
enum class ReplaceQuestion { kRinexWriter, kRawWriter };

class WriterHost {
public:
    virtual ~WriterHost() = default;

    // Asks whether the existing file `path` is to be replaced: true for Yes.
    virtual bool ConfirmReplace(const char* path, ReplaceQuestion who) = 0;
    // The library's own text of message `id` (an EngineMessageId), empty
    // when it has none.
    virtual std::string OwnText(int id) = 0;
    // Name and version of the library for "PGM / RUN BY / DATE"; empty when
    // it cannot be read.
    virtual std::string ProgramText() = 0;
    // The computer's local date and time for the file dates of headers.
    virtual std::tm LocalNow() {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        if (const std::tm* t = std::localtime(&now)) local = *t;
        return local;
    }
    // `secondsSince1970` (UTC) broken down in the computer's local time, as
    // the C runtime's localtime does; where the runtime cannot (a time
    // before 1970 on some runtimes), in UTC.
    virtual std::tm LocalTime(int32_t secondsSince1970);
};
