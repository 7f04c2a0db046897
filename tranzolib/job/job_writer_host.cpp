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
    if (who == ReplaceQuestion::kRawWriter)
        return AskYesNo(OverwriteQuestionText(path, false), OwnMessageText(kMsgMessageCaption));
    CLocaleScope userLocale("");
    return AskYesNo(OverwriteQuestionText(path, true), MessageText(kMsgMessageCaption));
}

std::string JobWriterHost::OwnText(int id) { return OwnMessageText(id); }

std::string JobWriterHost::ProgramText() {
    std::string text;
    GetProgramText(text);
    return text;
}
