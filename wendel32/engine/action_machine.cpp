/*
 * Picks the handlers for an action and the buffer for its answer.
 */
#include "action_machine.h"

const ActionHandlers* HandlersFor(int action) {
    switch (action) {
    case kActionConnect:
        return &kConnectActionHandlers;
    default:
        return nullptr;
    }
}

AnswerArea AnswerAreaFor(DownloadEngine& engine, int action, int step, int index) {
    // The last byte is kept for the appended NUL.
    return {engine.receive, kReceiveBufferSize - 1};
}
