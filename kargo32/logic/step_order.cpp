/*
 * Picks an action's next step from the current one and its answer, remembering only where the loop
 * began.
 */
#include "step_order.h"

#include "wendel32.h"

int StepOrder::Next(int step, int rc) {
    if (rc == kAnswerRepeat) return step;
    if (rc == kAnswerLoop) {
        if (firstLoopStep_ < 0) firstLoopStep_ = step;
        if (step == steps_ - 1) return firstLoopStep_;
    }
    return step + 1;
}

int StepOrder::FinishedResult(int lastAnswer) {
    return lastAnswer == kAnswerLoop || lastAnswer == kAnswerRepeat ? kAnswerDone : lastAnswer;
}
