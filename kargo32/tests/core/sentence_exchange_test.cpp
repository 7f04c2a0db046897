// One command and its answer on the link, over a recording server that
// answers each write from a script: checksums, NAKs, prefixes, re-sends,
// byte counts, cancel and quit; the waits and the progress of a byte count.
#include "sentence_exchange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>

#include "program_messages.h"
#include "program_state.h"
#include "recording_server.h"
#include "transfer_state.h"
#include "transport_link.h"
#include "wendel32.h"

namespace {
// How many commands the server was sent.
int Sends(const RecordingServer& server) {
    // This relies on a command and its line end going out in a single WriteBytes call, so that the
    // count of calls equals the count of sends.
    return static_cast<int>(std::count(server.calls.begin(), server.calls.end(), "WriteBytes"));
}

// The exchange works on program-wide objects: the link, the connection settings, the transfer
// state and the program state. SetUp gives them known values and TearDown puts back those that
// would disturb later tests.
class Exchange : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(link.SelectTransportServer(kLinkCable), 1);
        theConnectionSettings.baud = 115200;
        ASSERT_EQ(link.OpenLink(40), 0);
        server = servers.made.back();
        // A short time-out lets the rows without an answer run out quickly; TearDown sets 3000 ms
        // again.
        theTransferState.answerTimeoutMs = 60;
        theTransferState.receivedLength = 0;
        theProgramState.cancel = 0;
        theProgramState.receiverType = kReceiverNone;
    }
    void TearDown() override {
        link.CloseLink();
        link.ReleaseTransportLink();
        theProgramState.cancel = 0;
        theProgramState.receiverType = kReceiverNone;
        theTransferState.answerTimeoutMs = 3000;
    }
    std::string Answer() const {
        // The text is built from the received length, so an answer holding NUL bytes is compared
        // whole.
        return std::string(theTransferState.receiveBuffer, theTransferState.receivedLength);
    }

    RecordingServers servers;
    TransportLink& link = TheTransportLink();
    RecordingServer* server = nullptr;
};

const char kGood[] = "$PBVNR,FLS,3*32\r\n";  // correct checksum
const char kBad[] = "$PBVNR,FLS,3*00\r\n";
// The checksum is the XOR of the characters between $ and *, here 30 in hex. It is right on
// purpose, so that the re-send comes from the NAK and not from a checksum error.
const char kNak[] = "$PBVNR,NAK*30\r\n";
}  // namespace

TEST_F(Exchange, AnswersAreCheckedResentAndAcceptedAsTheReceiverTypeAndAnswerSay) {
    struct Case {
        const char* what;
        int receiverType;
        std::deque<std::string> replies;  // one per send; "" no answer
        const char* prefix;
        int mode;
        bool answered;
        int sends;
    };
    // The ACK is skipped only for the checks. It stays in the receive buffer, as the comparison
    // with the whole scripted reply shows.
    const std::string ackGood = std::string("\x06") + kGood;
    // Mode -2 waits for one line, -3 for two, and a positive mode for that many bytes. NAKs do not
    // use up the two tries allowed for time-outs: two NAKs and two time-outs make four sends, two
    // time-outs alone make two.
    const Case cases[] = {
        {"good first time", 11, {kGood}, "$PBVNR,FLS", -2, true, 1},
        {"wrong checksum, no check below type 10", 8, {kBad}, "$PBVNR,FLS", -2, true, 1},
        {"wrong checksum re-sent from type 10", 11, {kBad, kGood}, "$PBVNR,FLS", -2, true, 2},
        {"wrong checksum twice, unidentified", 19, {kBad, kBad}, "$PBVNR,FLS", -2, false, 2},
        {"leading ACK skipped for the checksum", 11, {ackGood}, "$PBVNR,FLS", -2, true, 1},
        {"two NAKs, then two time-outs", 11, {kNak, kNak, "", ""}, "$PBVNR,FLS", -2, false, 4},
        {"a NAK, then the answer", 11, {kNak, kGood}, "$PBVNR,FLS", -2, true, 2},
        {"wrong prefix re-sent", 8, {"$PBVNR,RID*00\r\n", kGood}, "$PBVNR,FLS", -2, true, 2},
        {"no prefix asked", 8, {"$PBVNR,RID,X\r\n"}, "", -2, true, 1},
        {"two time-outs", 11, {"", ""}, "$PBVNR,FLS", -2, false, 2},
        {"two lines", 8, {"$PBVNR,A\r\n$PBVNR,B\r\n"}, "", -3, true, 1},
        {"a line missing is re-sent", 8, {"$PBVNR,A\r\n", "$PBVNR,A\r\n$PBVNR,B\r\n"}, "", -3, true, 2},
        {"byte count met", 11, {"0123456789"}, "", 10, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->calls.clear();
        server->input.clear();
        server->replies = c.replies;
        theProgramState.receiverType = c.receiverType;
        int result = SendCommandAndWait("$PBVNQ,FLS,0*99\r\n", 0, c.prefix, c.mode);
        EXPECT_EQ(result > 0, c.answered) << result;
        // No answer is 0 in these rows. A negative result is kept for a byte count that was not
        // met.
        EXPECT_GE(result, 0);
        EXPECT_EQ(Sends(*server), c.sends);
        if (c.answered) {
            // The buffer must hold just the accepted reply, with nothing left in front of it from
            // a rejected one.
            EXPECT_EQ(Answer(), c.replies.back());
        }
    }
}

TEST_F(Exchange, EachSendCarriesAFreshChecksumAndStaleInputIsDropped) {
    // This stale line has the right prefix and a correct checksum, so it would pass as the answer
    // if the input were not purged before sending.
    server->input = "$PBVNR,FLS,9*38\r\n";
    server->replies = {"", kGood};
    theProgramState.receiverType = 11;
    EXPECT_GT(SendCommandAndWait("$PBVNQ,FLS,0*99\r\n", 0, "$PBVNR,FLS", -2), 0);
    // The wrong *99 is replaced by 32 on both sends; the second send does not add another checksum
    // to the first.
    EXPECT_EQ(server->written, "$PBVNQ,FLS,0*32\r\n$PBVNQ,FLS,0*32\r\n");
    EXPECT_EQ(Answer(), kGood);
}

TEST_F(Exchange, AByteCountOfTheWrongLengthIsMinusOneWithoutAResend) {
    // The second reply would meet the count of 10, so a single send shows that the short answer of
    // five bytes is final.
    server->replies = {"01234", "0123456789"};
    EXPECT_EQ(SendCommandAndWait("\x05\x01", 2, "", 10), -1);
    EXPECT_EQ(Sends(*server), 1);
    EXPECT_EQ(server->written, std::string("\x05\x01", 2));
}

TEST_F(Exchange, AnAnswerWaitsOnlyAsLongAsTheAnswerTimeOutAndReportsIt) {
    server->replies = {kGood};
    int result = SendCommandAndWait("$PBVNQ,FLS", 0, "", -2);
    // Answered at once: the time-out stands for the wait.
    EXPECT_EQ(result, 60);
}

TEST_F(Exchange, CancelOrAPendingQuitEndsTheWaitWithoutAnswer) {
    theProgramState.cancel = 1;
    server->replies = {kGood};
    EXPECT_EQ(SendCommandAndWait("$PBVNQ,FLS", 0, "", -2), 0);
    EXPECT_EQ(Sends(*server), 0);
    theProgramState.cancel = 0;

    // The cancel flag stops the exchange before anything is sent, while a pending quit is noticed
    // in the wait after the first send. With two empty replies scripted, a plain time-out would
    // have led to a second send.
    theTransferState.answerTimeoutMs = 3000;
    server->replies = {"", ""};
    PostQuitMessage(0);
    EXPECT_EQ(SendCommandAndWait("$PBVNQ,FLS", 0, "", -2), 0);
    EXPECT_EQ(Sends(*server), 1);
    MSG quit;
    // The wait must leave WM_QUIT in the queue for the program's own message loop. Taking it out
    // here also keeps it from ending the waits of later tests.
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(Exchange, ARawDataRequestDropsWhatTheReceiverSaysAfterItsAnswer) {
    server->replies = {std::string(kGood) + "binary chatter"};
    EXPECT_GT(SendCommandAndWait("$PBVNQ,RAW,1", 0, "$PBVNR,FLS", -2), 0);
    EXPECT_EQ(server->input, "");
    // One purge comes before the send and at least one more after the answer, to drop the bytes
    // that follow it.
    EXPECT_GE(server->purges, 2);
    // Other commands leave it to the next purge.
    server->replies = {std::string(kGood) + "more"};
    EXPECT_GT(SendCommandAndWait("$PBVNQ,FLS", 0, "$PBVNR,FLS", -2), 0);
    EXPECT_EQ(server->input, "more");
}

TEST_F(Exchange, SendOnlySendsOnceAndWaits) {
    SendOnly("$PBVNQ,HOS*00", 0, 30);
    EXPECT_EQ(server->written, "$PBVNQ,HOS*23\r\n");
    SendOnly("\x10\x02", 2, 0);
    // The first sentence takes 15 bytes: ten of text, three of checksum, CR and LF. The two raw
    // bytes must follow it with nothing added.
    EXPECT_EQ(server->written.substr(15), std::string("\x10\x02", 2));
}

TEST(Waits, WaitPumpingRunsItsTimeUnlessAQuitIsPending) {
    DWORD start = GetTickCount();
    EXPECT_EQ(WaitPumping(120, nullptr), 1);
    // GetTickCount moves in steps of some 10 to 16 ms, so a wait of 120 ms is only held to 100.
    // The unsigned difference stays right when the counter wraps.
    EXPECT_GE(GetTickCount() - start, 100u);
    PostQuitMessage(0);
    EXPECT_EQ(WaitPumping(5000, nullptr), 0);
    MSG quit;
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST(Progress, ByteCountsMapIntoTheStepOrTheConsumedShare) {
    HWND window = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    TransferState& t = theTransferState;
    t.lowerBound = 20;
    t.upperBound = 60;
    t.progressWindow = window;
    struct Case {
        int size, state, consumed, bytes, percent;
        bool posted;
    };
    // Bytes are spread over the bounds 20 to 60: 500 of 1000 gives 20 + 40 * 0.5 = 40, and 999
    // gives 59.96, rounded to 60. With state 0 or below the bounds no longer count: 250 consumed
    // of 1000 is 25.
    const Case cases[] = {
        {0, 1, 0, 500, 0, false},       // no size known
        {1000, 1, 0, 500, 40, false},   // within the step's bounds
        {1000, 1, 0, 999, 60, false},   // rounded to the nearest
        {1000, 1, 0, 5000, 60, false},  // no further than the size
        {1000, 1, 0, 0, 0, false},
        {1000, 0, 250, 0, 25, true},    // finished: the consumed share
        {1000, -3, 1000, 0, 100, true},
    };
    for (const Case& c : cases) {
        t.currentSize = c.size;
        t.transferState = c.state;
        t.consumedBytes = c.consumed;
        EXPECT_EQ(ProgressForBytes(c.bytes), c.percent) << c.size << " " << c.bytes;
        MSG posted;
        // Reading with PM_REMOVE keeps the message of one row from being found by the next.
        bool got = PeekMessageA(&posted, window, ProgressUpdateMessage, ProgressUpdateMessage, PM_REMOVE);
        EXPECT_EQ(got, c.posted);
        if (got) {
            EXPECT_EQ(posted.wParam, static_cast<WPARAM>(c.percent));
            EXPECT_EQ(posted.lParam, c.consumed);
        }
    }
    // The transfer state is shared with the other tests, so the values go back to zero, and the
    // window pointer is dropped before the window is destroyed.
    t.currentSize = t.transferState = t.consumedBytes = t.lowerBound = t.upperBound = 0;
    t.progressWindow = nullptr;
    DestroyWindow(window);
}
