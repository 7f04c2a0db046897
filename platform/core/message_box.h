#pragma once
// Message boxes through one seam: programs call MessageBoxSeam; a test
// installs a MessageBoxRecorder that records each box and answers it
// without showing anything.
#include <windows.h>

#include <deque>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

namespace wincore {

struct MessageBoxCall {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};

// MessageBoxA, or the installed recorder's answer.
int MessageBoxSeam(HWND owner, const char* text, const char* caption, UINT type);

class MessageBoxRecorder {
public:
    explicit MessageBoxRecorder(int answer = IDOK);
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    std::vector<MessageBoxCall> Calls() const;
    void Clear();
    // The next boxes get these answers in order; later ones the answer
    // given at construction.
    void QueueAnswers(std::initializer_list<int> answers);
    int Answer(const MessageBoxCall& call);

private:
    mutable std::mutex mutex_;
    std::vector<MessageBoxCall> calls_;
    std::deque<int> queued_;
    int answer_;
};

}  // namespace wincore
