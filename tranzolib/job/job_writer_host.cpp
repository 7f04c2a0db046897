/*
 * Answers what the file writers ask of a running job: whether a file may be replaced, message and
 * program texts, and the local time.
 */
#include "job_writer_host.h"

#include <windows.h>

#include "c_locale_scope.h"
#include "engine_message_id.h"
#include "message_text.h"
#include "program_text.h"

namespace {
bool AskYesNo(const std::string& text, const std::string& caption) {
    return MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_YESNO) == IDYES;
}
}  // namespace

bool JobWriterHost::ConfirmReplace(const char* path, ReplaceQuestion who) {
    if (job_.GetAbort()) return false;
    bool yes;
    if (who == ReplaceQuestion::kRawWriter) {
        yes = AskYesNo(OverwriteQuestionText(path, false), OwnMessageText(kMsgMessageCaption));
    } else {
        CLocaleScope userLocale("");
        yes = AskYesNo(OverwriteQuestionText(path, true), MessageText(kMsgMessageCaption));
    }
    // The flag is read again because the box may have stood open for long.
    return yes && !job_.GetAbort();
}

std::string JobWriterHost::OwnText(int id) { return OwnMessageText(id); }

std::string JobWriterHost::ProgramText() {
    std::string text;
    GetProgramText(text);
    return text;
}

std::tm JobWriterHost::LocalNow() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so January 2024 becomes 124 and 0. The day
    // of the year is not filled in and stays 0.
    t.tm_year = now.wYear - 1900;
    t.tm_mon = now.wMonth - 1;
    t.tm_mday = now.wDay;
    t.tm_hour = now.wHour;
    t.tm_min = now.wMinute;
    t.tm_sec = now.wSecond;
    t.tm_wday = now.wDayOfWeek;
    return t;
}
