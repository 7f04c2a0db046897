/*
 * Asks whether the file at a path may be replaced; only Yes consents, and a null path reads as
 * empty.
 */
#include "raw_overwrite_box.h"

#include <windows.h>

#include <string>

#include "engine_message_id.h"
#include "message_text.h"

bool RawOverwriteBox::ConfirmReplace(const char* path) {
    std::string text = OverwriteQuestionText(path ? path : "", false);
    std::string caption = OwnMessageText(kMsgMessageCaption);
    return MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_YESNO) == IDYES;
}
