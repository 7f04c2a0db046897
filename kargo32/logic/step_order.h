#pragma once
// The order in which an engine action's steps run: after each analysed
// answer, which step comes next. Free of windows.

// Steps 0 .. steps - 1 of one action. A step whose answer is
// kAnswerRepeat runs again; the first step to answer kAnswerLoop marks the
// start of the action's loop, and a kAnswerLoop from the last step goes
// back there; any other answer (below 12) goes on to the next step.
class StepOrder {
public:
    explicit StepOrder(int steps) : steps_(steps) {}
    // The step after `step` answered `rc`; `steps` once the action is done.
    int Next(int step, int rc);
    // The loop's first step, where a retry starts again; -1 while no step
    // answered kAnswerLoop.
    int FirstLoopStep() const { return firstLoopStep_; }
    // The result of an action whose steps ran out, `lastAnswer` being its
    // last analysed answer (below 12): kAnswerLoop and kAnswerRepeat only
    // lead from step to step (a send-only last step leaves them standing),
    // so the action ended well with 0; any other answer is its result.
    static int FinishedResult(int lastAnswer);

private:
    int steps_;
    int firstLoopStep_ = -1;
};
