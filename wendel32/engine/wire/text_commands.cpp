/*
 * Composes request sentences as text and hands each to SetTextCommand together with the answer
 * prefix and answer mode that belong to it. Sentences holding a name, path or setting value go
 * through BuildFieldSentence, which checks the field and the total length before it touches the
 * command. List queries are fixed texts and indexed sentences carry only a number, so these skip
 * the check and return nothing.
 */
#include "text_commands.h"

#include "engine_types.h"

#include <cstdio>
#include <cstring>

namespace {

// head + field + tail into the command, when the field is safe and all fits.
bool BuildFieldSentence(StepCommand& command, const char* head, const char* field, const char* tail,
                        const char* prefix, int answerMode) {
    // On refusal the command stays as the caller passed it, so it must be emptied beforehand.
    if (!SentenceFieldSafe(field)) return false;
    char text[kCommandTextSize];
    int n = std::snprintf(text, sizeof text, "%s%s%s\r\n", head, field, tail);
    // snprintf returns the full length without the NUL, so n equal to the buffer size already
    // means the closing LF was cut off.
    if (n < 0 || n >= static_cast<int>(sizeof text)) return false;
    SetTextCommand(command, text, prefix, answerMode);
    return true;
}

}  // namespace

bool SentenceFieldSafe(const char* text) {
    // Null is refused, but an empty text passes and yields an empty field.
    return text && std::strpbrk(text, "*,$\r\n") == nullptr;
}

void BuildListQuery(StepCommand& c, int type, bool first) {
    if (type == kEngineJ22) {
        SetTextCommand(c, first ? "$PBVNQ,FIL,FIRST\r\n" : "$PBVNQ,FIL,NEXT\r\n", "", -2);
    } else if (type == kEngineRov250) {
        SetTextCommand(c, first ? "$PSNKCMD,FIL,FIRST,*.*,10000\r\n" : "$PSNKCMD,FIL,NEXT\r\n", "$PSNK", -2);
    } else {
        SetTextCommand(c, first ? "$PBVNQ,FIL,FIRST,*.*,10000\r\n" : "$PBVNQ,FIL,NEXT\r\n",
                       first ? "$PBVNR,FIL,FIRST," : "$PBVNR,FIL,NEXT,", -2);
    }
}

bool BuildDownloadSentence(StepCommand& c, int engineType, bool fastLink, const char* name, bool sendOnly) {
    switch (engineType) {
    case kEngineRov250:
        return BuildFieldSentence(c, "$PSNKCMD,FIL,DOWNLOAD,", name, "", sendOnly ? "" : "$PSNKC",
                                  sendOnly ? 0 : -2);
    case kEngineJ22:
        // The directory sits in the head, so only the name is checked.
        return BuildFieldSentence(c, "$PBVNS,FIL,DOWNLOAD,/sdp/", name, ",YMODEM", "", 0);
    case kEngineArvena:
        if (fastLink) return BuildFieldSentence(c, "$PBVNS,FIL,DOWNLOAD,", name, ",XMDM1K", "$PBVNR,", -2);
        return BuildFieldSentence(c, "$PBVNS,FIL,DOWNLOAD,", name, ",XMODEM", "$PBVNR,", -2);
    default:
        return BuildFieldSentence(c, "$PBVNS,FIL,DOWNLOAD,", name, ",XMODEM", "$PBVNR,", -2);
    }
}

bool BuildDeleteSentence(StepCommand& c, int engineType, const char* name) {
    switch (engineType) {
    case kEngineRov250:
        return BuildFieldSentence(c, "$PSNKCMD,FIL,DELETE,", name, "", "$PSNK", -2);
    case kEngineJ22:
        return BuildFieldSentence(c, "$PBVNS,FIL,DELETE,/sdp/", name, ",10000", "$PBVNR,", -2);
    case kEngineArvena:
        return BuildFieldSentence(c, "$PBVNS,FIL,DELETE,", name, "", "$PBVNR,", -2);
    default:
        return BuildFieldSentence(c, "$PBVNS,FIL,DELETE,", name, ",100000", "$PBVNR,", -2);
    }
}

bool BuildChangeDirectory(StepCommand& command, const char* path) {
    return BuildFieldSentence(command, "$PBVNS,FIL,CHDIR,", path, "\\", "$PBVNR,", -2);
}

bool BuildRciSetting(StepCommand& command, const char* value) {
    // The setting template with its keyword and value replaced from position 7.
    char head[32] = "$PBVNS,XXX,XXXXXX\r\n";
    // The copied NUL lands on position 11 and drops the rest of the template, CR LF included;
    // value "015" gives "$PBVNS,RCI,015" and one CR LF.
    std::strcpy(head + 7, "RCI,");
    return BuildFieldSentence(command, head, value, "", "$PBVNR,", -2);
}

void BuildIndexedSentence(StepCommand& command, const char* head, unsigned value) {
    char text[64];
    // A head of up to 51 characters leaves room for ten digits, CR LF and the NUL.
    std::snprintf(text, sizeof text, "%s%u\r\n", head, value);
    SetTextCommand(command, text, "$PBVNR,", -2);
}
