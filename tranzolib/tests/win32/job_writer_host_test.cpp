// The job's writer host: the overwrite question as an ownerless Yes/No box,
// answered here by a helper thread that reads the box and presses a button.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <clocale>
#include <string>
#include <thread>

#include "engine_message_id.h"
#include "fake_writer_job.h"
#include "job_writer_host.h"
#include "own_message_box.h"

namespace {

// What the helper saw of the box while it was on screen.
struct SeenBox {
    bool found = false;
    bool owned = true;
    std::string text;
    std::string locale;
};

// Waits up to 10 s, or until `stop` is set, for this process's box captioned
// "Message" (other test programs may show theirs at the same time), reads it
// and answers.
void AnswerBox(int button, SeenBox& seen, const std::atomic<bool>* stop = nullptr) {
    for (int i = 0; i < 1000 && !(stop && *stop); ++i) {
        if (HWND box = FindOwnMessageBox()) {
            seen.found = true;
            seen.owned = GetWindow(box, GW_OWNER) != nullptr;
            char text[512] = {};
            GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
            seen.text = text;
            if (const char* name = std::setlocale(LC_ALL, nullptr)) seen.locale = name;
            PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
            return;
        }
        Sleep(10);
    }
}

std::string UserLocaleName() {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const char* user = std::setlocale(LC_ALL, "");
    const std::string name = user ? user : "";
    std::setlocale(LC_ALL, saved.c_str());
    return name;
}

TEST(JobWriterHost, RinexQuestionIsAnOwnerlessBoxInTheUserLocale) {
    std::setlocale(LC_ALL, "C");
    const std::string userLocale = UserLocaleName();
    FakeWriterJob job;
    JobWriterHost host(job);
    for (int button : {IDYES, IDNO}) {
        SeenBox seen;
        std::thread helper(AnswerBox, button, std::ref(seen), nullptr);
        const bool yes = host.ConfirmReplace("C:\\OUT\\A.03O", ReplaceQuestion::kRinexWriter);
        helper.join();
        ASSERT_TRUE(seen.found);
        EXPECT_FALSE(seen.owned);
        EXPECT_EQ(button == IDYES, yes);
        EXPECT_EQ("File C:\\OUT\\A.03O\n already exists.\nReplace existing file?", seen.text);
        EXPECT_EQ(userLocale, seen.locale);
        EXPECT_STREQ("C", std::setlocale(LC_ALL, nullptr));
    }
}

TEST(JobWriterHost, RawWriterQuestionKeepsTheLocaleAndTakesTheAnswer) {
    std::setlocale(LC_ALL, "C");
    FakeWriterJob job;
    JobWriterHost host(job);
    for (int button : {IDYES, IDNO}) {
        SeenBox seen;
        std::thread helper(AnswerBox, button, std::ref(seen), nullptr);
        EXPECT_EQ(button == IDYES, host.ConfirmReplace("C:\\OUT\\ESITEA05.123", ReplaceQuestion::kRawWriter));
        helper.join();
        ASSERT_TRUE(seen.found);
        EXPECT_FALSE(seen.owned);
        EXPECT_EQ("File C:\\OUT\\ESITEA05.123\n already exists.\nReplace existing file?", seen.text);
        EXPECT_EQ("C", seen.locale);
    }
}

// A stop asked for before the question or while it is on screen (the box is
// ownerless: the program's windows take the close or Cancel meanwhile)
// replaces nothing, whatever the answer.
TEST(JobWriterHost, NoReplaceOnceTheJobIsAskedToStop) {
    struct Case {
        const char* name;
        int abortAtCall;  // the abort query that first answers "stop"
        int button;
        bool asked;  // the question shows
    } cases[] = {
        {"stop pending, Yes", 2, IDYES, true},
        {"stop pending, No", 2, IDNO, true},
        {"stopped before the question", 1, IDYES, false},
    };
    for (ReplaceQuestion who : {ReplaceQuestion::kRinexWriter, ReplaceQuestion::kRawWriter}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            FakeWriterJob job;
            job.abortAtCall = c.abortAtCall;
            JobWriterHost host(job);
            SeenBox seen;
            std::atomic<bool> answered{false};
            std::thread helper(AnswerBox, c.button, std::ref(seen), &answered);
            EXPECT_FALSE(host.ConfirmReplace("C:\\OUT\\A.03O", who));
            answered = true;
            helper.join();
            EXPECT_EQ(c.asked, seen.found);
            EXPECT_EQ(nullptr, FindOwnMessageBox());
        }
    }
}

TEST(JobWriterHost, OwnTextsAndProgramText) {
    FakeWriterJob job;
    JobWriterHost host(job);
    EXPECT_EQ("Warning: antenna height has been updated.", host.OwnText(kMsgAntennaHeightUpdated));
    EXPECT_EQ("", host.OwnText(12345));
    // This test program has no version block: no program text.
    EXPECT_EQ("", host.ProgramText());
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const std::tm local = host.LocalNow();
    EXPECT_EQ(now.wYear, local.tm_year + 1900);
    EXPECT_EQ(now.wMonth, local.tm_mon + 1);
}

}  // namespace
