// Action 0, connect and identify: the model text (serial, GIS or HST query),
// the recording state, and the file-system receivers' stop of recording and
// of their file system while the PC talks to them.
#include "action_machine.h"
#include "text_answers.h"
#include "wendel32.h"

#include <cstring>

namespace {

// Engine types 11-14 and 19 report their recording state in the RAW answer.
bool ReportsRecording(int type) {
    return (type >= kEngineQXvi && type <= kEngineJTop) || type == kEngineJ22;
}

int StepCount(DownloadEngine& engine, int index, int localMode, int& steps) {
    int type = engine.engineType;
    if (type <= 3) steps = 0;
    else if (type <= kEngineRnwXvi) steps = 1;
    else if (type == kEngineQXvi || type == kEngineQXxviii || type == kEngineJ22) steps = 3;
    else if (IsFileSystemEngine(type)) steps = 4;
    else if (type == kEngineRov250 || type == kEngineArvena) steps = 2;
    else steps = 0;
    return kAnswerDone;
}

int Command(DownloadEngine& engine, int step, const void* hostEntry, int index) {
    int type = engine.engineType;
    int steps = 0;
    StepCount(engine, index, 0, steps);
    if (step < 0 || step >= steps) return kAnswerBadAction;
    StepCommand& c = engine.command;
    switch (step) {
    case 0:
        engine.identity.model[0] = '\0';
        if (type == kEngineRov250) SetTextCommand(c, "$PSNKCMD,VERSION\r\n", "$PSNKVER,", -2);
        else if (type == kEngineArvena) SetTextCommand(c, "$PBVNQ,HST\r\n", "$PBVNR,HST,", -2);
        else if (type == kEngineJXvi || type == kEngineQXvi || type == kEngineQXxviii)
            SetTextCommand(c, "$PBVNQ,GIS\r\n", "$PBVNR,GIS,", -2);
        else SetTextCommand(c, "$PBVNQ,SID\r\n", "", -3);
        return kStepSend;
    case 1:
        if (type == kEngineRov250) SetTextCommand(c, "$PSNKCMD,HANDOFF\r\n", "", 0);
        else if (type == kEngineArvena) SetTextCommand(c, "$PBVNS,FIL,STOP\r\n", "$PBVNR,", -2);
        else SetTextCommand(c, "$PBVNQ,RAW\r\n", "RCI:", -2);
        return kStepSend;
    case 2:
        if (!engine.recording) return kStepSkip;
        // The file-system receivers take "Y" here, the block-protocol and
        // YMODEM receivers "N".
        SetTextCommand(c, IsFileSystemEngine(type) ? "$PBVNS,REC,Y\r\n" : "$PBVNS,REC,N\r\n",
                       "$PBVNR,", -2);
        return kStepSend;
    default:
        SetTextCommand(c, "$PBVNS,FIL,STOP\r\n", "$PBVNR,", -2);
        return kStepSend;
    }
}

// Model text from the answer to step 0; the handheld's version answer also
// names its navigation firmware.
void AnalyzeModel(DownloadEngine& engine) {
    int type = engine.engineType;
    const char* answer = reinterpret_cast<const char*>(engine.receive);
    char* model = engine.identity.model;
    if (type == kEngineRov250) {
        ParseHandheldVersion(answer, static_cast<std::size_t>(engine.receivedLength), model,
                             engine.identity.navigation);
    } else if (type == kEngineArvena) {
        ParseHstModel(answer, static_cast<std::size_t>(engine.receivedLength), model);
    } else if (type == kEngineJXvi || type == kEngineQXvi || type == kEngineQXxviii) {
        // The receiver's own code; the J-XVI family is found by its first
        // letter only.
        const char* code = type == kEngineJXvi ? "J" : type == kEngineQXvi ? "Q1" : "Q2";
        ParseGisModel(answer, code, model);
    } else {
        ParseSerialModel(answer, model);
    }
}

int Analyze(DownloadEngine& engine, int step, void* out, int index, int localMode) {
    int type = engine.engineType;
    int steps = 0;
    StepCount(engine, index, localMode, steps);
    if (step < 0 || step >= steps) return kAnswerBadAction;
    const char* answer = reinterpret_cast<const char*>(engine.receive);
    switch (step) {
    case 0:
        AnalyzeModel(engine);
        return kAnswerDone;
    case 1:
        if (type == kEngineArvena) return HasAck(answer) ? kAnswerDone : kAnswerNoFileSystemAck;
        if (ReportsRecording(type)) engine.recording = ParseRecordingState(answer, IsFileSystemEngine(type));
        return kAnswerDone;
    case 2:
        if (engine.recording) engine.recording = HasAck(answer);
        return kAnswerDone;
    default:
        return HasAck(answer) ? kAnswerDone : kAnswerNoFileSystemAck;
    }
}

}  // namespace

const ActionHandlers kConnectActionHandlers = {StepCount, Command, Analyze};
