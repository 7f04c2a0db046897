/*
 * Passes a message box to MessageBoxA or, while a recorder is installed, to its Answer, which logs
 * the call and returns at once. The recorder pointer is atomic and a mutex guards the lists, so
 * boxes may come from several threads, but the recorder must outlive calls in progress.
 */
#include "message_box.h"

#include <atomic>

namespace wincore {
namespace {
std::atomic<MessageBoxRecorder*> g_recorder{nullptr};
}  // namespace

int MessageBoxSeam(HWND owner, const char* text, const char* caption, UINT type) {
    MessageBoxRecorder* recorder = g_recorder.load();
    if (!recorder) return MessageBoxA(owner, text, caption, type);
    return recorder->Answer(MessageBoxCall{owner, text ? text : "", caption ? caption : "", type});
}

MessageBoxRecorder::MessageBoxRecorder(int answer) : answer_(answer) { g_recorder.store(this); }
MessageBoxRecorder::~MessageBoxRecorder() { g_recorder.store(nullptr); }

std::vector<MessageBoxCall> MessageBoxRecorder::Calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

void MessageBoxRecorder::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

void MessageBoxRecorder::QueueAnswers(std::initializer_list<int> answers) {
    std::lock_guard<std::mutex> lock(mutex_);
    queued_.insert(queued_.end(), answers.begin(), answers.end());
}

int MessageBoxRecorder::Answer(const MessageBoxCall& call) {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(call);
    // With answer_ IDOK and IDNO queued, the first box gets IDNO and the next IDOK.
    if (queued_.empty()) return answer_;
    int answer = queued_.front();
    queued_.pop_front();
    return answer;
}

}  // namespace wincore
