// The wire-level receiver byte by byte, on a clock of the test's own: what
// it hears on which line, how it frames sentences and binary commands
// however they arrive, the faults it shows on request, the program's own
// sentences, and the files it sends to the XMODEM/YMODEM receiver of the
// transport servers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "memory_read_receiver_simulator.h"
#include "memory_sink.h"
#include "receiver_encoder.h"
#include "simulated_receivers.h"
#include "tagged_sky_session.h"
#include "transport_codes.h"
#include "wendel32.h"
#include "wire_receiver.h"
#include "xmodem_receiver.h"

namespace {

// The PC's end of the wire.
class Pc : public ByteLink {
public:
    // The line starts at the receiver's own speed and stop bits, so a test is heard unless it
    // changes `line` itself. Nothing here follows a speed change of the receiver: the test must
    // set `line.baud` by hand.
    explicit Pc(const SimulatedReceiverOptions& options) : receiver(options) {
        line.baud = options.baud;
        line.stopBits = options.stopBits;
    }

    // Sends `bytes` in pieces of `piece` bytes (0: whole) and returns what
    // is due by then.
    std::string Send(const std::string& bytes, std::size_t piece = 0) {
        // Empty `bytes` leave the step at 0, which is harmless because the loop below then never
        // runs.
        if (piece == 0) piece = bytes.size();
        // Every piece arrives at the same `now`, so cutting a message up tests the framing and not
        // the timing. The answers of all the pieces are collected together once the last one is
        // in.
        for (std::size_t at = 0; at < bytes.size(); at += piece) receiver.Receive(bytes.substr(at, piece), &line, now);
        return receiver.TakeDue(now);
    }
    std::string Ask(const std::string& body) { return Send(Sentence(body)); }
    std::string Transcript() {
        std::string text;
        for (const std::string& l : receiver.Transcript()) text += l + "\n";
        return text;
    }

    // The line as the file receiver sees it: a wait that finds nothing
    // moves the clock on.
    int Read(unsigned char* buffer, int max, int timeoutMs) override {
        // Bytes left over from an earlier read that was too small for them go first; the receiver
        // is asked for more only when none are left.
        if (in_.empty()) in_ = receiver.TakeDue(now);
        if (in_.empty()) {
            // No real time passes: the whole timeout is added at once, even if an answer falls due
            // earlier within it. This is how the file receiver's timeouts run out without slowing
            // the test.
            now += timeoutMs;
            in_ = receiver.TakeDue(now);
        }
        // A lost link is reported only when no byte is left to deliver, so what a leaving receiver
        // sent before is still read. 0 is a plain timeout.
        if (in_.empty()) return receiver.Gone() ? -1 : 0;
        const std::size_t count = std::min(in_.size(), static_cast<std::size_t>(max));
        in_.copy(reinterpret_cast<char*>(buffer), count);
        in_.erase(0, count);
        return static_cast<int>(count);
    }
    // The bytes are handed over before the check, so the write that makes the receiver leave
    // already returns false. Answers stay with the receiver until the next Read.
    bool Write(const unsigned char* bytes, int count) override {
        receiver.Receive(std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count)), &line, now);
        return !receiver.Gone();
    }
    // Drops only what Read has already fetched; bytes still waiting in the receiver are not
    // touched.
    void DiscardInput() override { in_.clear(); }
    bool AbortRequested() override { return false; }

    WireReceiver receiver;
    LineFraming line;
    // Milliseconds. Only Read and the tests themselves move it on.
    long long now = 0;

private:
    std::string in_;
};

SimulatedReceiverOptions Receiver(int type) {
    SimulatedReceiverOptions options;
    options.type = type;
    return options;
}

// Each value is cut to its low eight bits, and zero bytes are kept because characters are appended
// one at a time; a string literal would end at the first zero.
std::string Binary(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) bytes += static_cast<char>(v);
    return bytes;
}

}  // namespace

TEST(WireReceiver, AnswersOnlyOnALineSetLikeItsOwnAndFollowsItsSpeedCommands) {
    SimulatedReceiverOptions options = Receiver(kReceiverNanoJ);
    options.baud = 19200;
    Pc pc(options);
    struct Case {
        LineFraming line;
        bool answered;
    };
    // Each refused line misses the receiver's 19200 8N1 in one respect: the speed, the stop bits,
    // or the character format (seven bits with even parity). The last row matches it and is
    // answered with speed code 6.
    const Case cases[] = {{{9600, 1, 8, 'N'}, false},
                          {{19200, 2, 8, 'N'}, false},
                          {{19200, 1, 7, 'E'}, false},
                          {{19200, 1, 8, 'N'}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(LineText(c.line));
        pc.line = c.line;
        EXPECT_EQ(pc.Ask("PBVNQ,PRT"), c.answered ? Sentence("PBVNR,PRT,A,6") : "");
    }
    // The 15 bytes are the 9 of the query body, the dollar sign, the asterisk with two checksum
    // digits, and the line end.
    EXPECT_NE(pc.Transcript().find("ignored 15 bytes at 9600 8N1 (answers at 19200 8N1)"), std::string::npos)
        << pc.Transcript();

    // Another port's speed is not this line's; its own is followed at once.
    EXPECT_EQ(pc.Ask("PBVNS,SPD,B,9"), "");
    EXPECT_EQ(pc.receiver.Line().baud, 19200);
    EXPECT_EQ(pc.Ask("PBVNS,SPD,A,9"), "");
    EXPECT_EQ(pc.receiver.Line().baud, 115200);
    // The PC is still at 19200 while the receiver has moved to 115200, so this query is lost until
    // the next statement brings the line after it.
    EXPECT_EQ(pc.Ask("PBVNQ,PRT"), "");
    pc.line.baud = 115200;
    EXPECT_EQ(pc.Ask("PBVNQ,PRT"), Sentence("PBVNR,PRT,A,9"));
}

TEST(WireReceiver, FramesSentencesAndHoseModeCommandsHoweverTheyArrive) {
    const SimulatedReceiverOptions options = Receiver(kReceiverYkXvi);
    std::unique_ptr<TextReceiverSimulator> truth = MakeSimulatedReceiver(options);
    const auto& memory = static_cast<MemoryReadReceiverSimulator&>(*truth);
    const int32_t word = memory.SessionStartWord(1);
    // The command byte, the word address in four bytes and the word count in two, low byte first.
    // The count 5, 0 asks for five words, which are ten bytes. The top address byte needs no mask
    // because Binary cuts it.
    const std::string read = Binary({0x04, word & 0xFF, (word >> 8) & 0xFF, (word >> 16) & 0xFF, word >> 24, 5, 0});
    // Addresses count two-byte words, so the byte offset into the memory is twice the word
    // address.
    const std::string data(memory.Memory().begin() + word * 2, memory.Memory().begin() + word * 2 + 10);
    for (std::size_t piece : {std::size_t{0}, std::size_t{1}}) {
        SCOPED_TRACE(piece ? "byte by byte" : "whole");
        // A new receiver for each way of sending, since the steps below build on one another: hose
        // mode on, a read, a speed change, hose mode off.
        Pc pc(options);
        EXPECT_EQ(pc.Send(Sentence("PBVNS,HOS"), piece), Sentence("PBVNR,HOS,ACK"));
        const std::string identity = pc.Send(Binary({0x06}), piece);
        // A hex escape takes in every hex digit that follows it. It ends here because Y is not
        // one; a letter from A to F in its place would change the byte.
        EXPECT_EQ(identity.substr(0, 3), "\x06YK");
        EXPECT_EQ(identity.substr(identity.size() - 2), "\r\n");
        EXPECT_EQ(pc.Send(Binary({0x01}), piece), Binary({0x01, 0x01}));  // two sessions
        // The read command is echoed before its parameters come.
        EXPECT_EQ(pc.Send(read.substr(0, 1), piece), read.substr(0, 1));
        // The receiver has to keep the half-finished command between two calls: the address and
        // count arrive on their own, after the echo has been taken.
        EXPECT_EQ(pc.Send(read.substr(1), piece), data);
        // The speed byte takes effect at once; the end byte leaves hose mode,
        // after which a command byte is noise.
        EXPECT_EQ(pc.Send(Binary({0x05, 8}), piece), "");
        EXPECT_EQ(pc.receiver.Line().baud, 57600);
        pc.line.baud = 57600;
        // In hose mode 01 would bring the session count, as it did above, so silence shows that 00
        // has ended the mode.
        EXPECT_EQ(pc.Send(Binary({0x00, 0x01}), piece), "");
        // A sentence with a wrong checksum is a fault and goes unanswered.
        std::string broken = Sentence("PBVNQ,RID");
        // The third byte from the end is the last checksum digit, before the carriage return and
        // line feed. Flipping its lowest bit makes it differ whatever it was.
        broken[broken.size() - 3] ^= 1;
        EXPECT_EQ(pc.Send(broken, piece), "");
        EXPECT_EQ(pc.Send(Sentence("PBVNQ,RID"), piece).substr(0, 14), "$PBVNR,RID,YK,");
        const std::string transcript = pc.Transcript();
        for (const char* line : {"04 -> \"\\x04\"", "05 08 -> nothing (now at 57600)", "stray bytes 01",
                                 "fault: ", "00 -> nothing"})
            EXPECT_NE(transcript.find(line), std::string::npos) << line << "\n" << transcript;
        // Looks for a second fault after the first, so the good query that followed was not
        // counted as one. That there is a first is checked by the loop above; without one this
        // search would start at 0 and pass.
        EXPECT_EQ(transcript.find("fault: ", transcript.find("fault: ") + 1), std::string::npos) << transcript;
    }
}

TEST(WireReceiver, FaultsStrikeTheChosenCommandAsOftenAsAsked) {
    const std::string good = RidAnswer(MakeSimulatedReceiver(Receiver(kReceiverNanoJ))->Truth());
    std::string spoiled = good;
    // Puts 1 in place of a 0 and 0 in place of anything else, so the digit is sure to be wrong and
    // still a hex digit.
    spoiled[spoiled.size() - 3] = spoiled[spoiled.size() - 3] == '0' ? '1' : '0';
    struct Case {
        const char* fault;
        std::string first, second;  // the answers to two identification queries
    };
    // A fault text is a kind, the start of a command and an optional count. Without a count it
    // strikes once, so the second answer is good; 2 strikes both queries, and so does 0, which
    // sets no limit within these two. `PBVNQ,R` is enough to strike `PBVNQ,RID`. The short answer
    // lacks only its final line feed.
    const Case cases[] = {
        {"silence:PBVNQ,RID", "", good},
        {"nak:PBVNQ,RID", Sentence("PBVNR,NAK"), good},
        {"nak:PBVNQ,R:0", Sentence("PBVNR,NAK"), Sentence("PBVNR,NAK")},
        {"checksum:PBVNQ,RID", spoiled, good},
        {"debug:PBVNQ,RID:2", Sentence("PBVNR,DBG,TRACKING 9") + Sentence("PBVNR,DBG,SPARE 0") + good,
         Sentence("PBVNR,DBG,TRACKING 9") + Sentence("PBVNR,DBG,SPARE 0") + good},
        {"short:PBVNQ,RID", good.substr(0, good.size() - 1), good},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        SimulatedReceiverOptions options = Receiver(kReceiverNanoJ);
        WireFault fault;
        ASSERT_TRUE(ParseWireFault(c.fault, fault));
        options.faults = {fault};
        Pc pc(options);
        EXPECT_EQ(pc.Ask("PBVNQ,RID"), c.first);
        EXPECT_EQ(pc.Ask("PBVNQ,RID"), c.second);
        // Another command is not struck.
        EXPECT_EQ(pc.Ask("PBVNQ,PRT"), Sentence("PBVNR,PRT,A,5"));
    }
    // In turn: no text, no colon, no command, an unknown kind, and a count that is not a number.
    for (const char* text : {"", "nak", "nak:", "loud:PBVNQ,RID", "nak:PBVNQ,RID:x"}) {
        WireFault fault;
        EXPECT_FALSE(ParseWireFault(text, fault)) << text;
    }
}

TEST(WireReceiver, LatencyHoldsEveryAnswerBack) {
    SimulatedReceiverOptions options = Receiver(kReceiverNanoJ);
    options.latencyMs = 300;
    Pc pc(options);
    // A start other than 0 shows that the delay counts from the moment the query is heard: 1000 +
    // 300 = 1300. One millisecond earlier nothing may come out, and -1 then means that nothing is
    // waiting.
    pc.now = 1000;
    EXPECT_EQ(pc.Ask("PBVNQ,PRT"), "");
    EXPECT_EQ(pc.receiver.NextDueMs(), 1300);
    EXPECT_EQ(pc.receiver.TakeDue(1299), "");
    EXPECT_EQ(pc.receiver.TakeDue(1300), Sentence("PBVNR,PRT,A,5"));
    EXPECT_EQ(pc.receiver.NextDueMs(), -1);
}

TEST(WireReceiver, ProgramSentencesAnswerFromTheReceiversTruth) {
    struct Exchange {
        const char* body;
        const char* answer;  // what the answer holds; empty: no answer at all
    };
    struct Case {
        const char* what;
        int type;
        CardState card;
        // Asked in this order of one receiver, and the order matters: each status query of the
        // mounting card moves it on by 25, and the file list answers with 3 only after 100.
        // Likewise the setup queries show what the sentences before them changed.
        std::vector<Exchange> exchanges;
        long baudAfter;
    };
    const Case cases[] = {
        {"a J-Top mounting its card", kReceiverJTop, CardState::Mounting,
         {{"PBVNQ,FLS,0", "$PBVNR,FLS,BUSY*"},
          {"PBVNQ,FSS", "$PBVNR,FSS,25*"},
          {"PBVNQ,FSS", "$PBVNR,FSS,50*"},
          {"PBVNQ,FSS", "$PBVNR,FSS,75*"},
          {"PBVNQ,FSS", "$PBVNR,FSS,100*"},
          {"PBVNQ,FLS,0", "$PBVNR,FLS,3*"}},
         9600},
        {"a J-Top without a card", kReceiverJTop, CardState::Missing, {{"PBVNQ,FLS,0", "$PBVNR,FLS,0,0*"}}, 9600},
        {"the Arvena's setup", kReceiverArvena, CardState::Present,
         {{"PBVNQ,IHH", ",j,1.0,N,0,0,OFF,Y,Y*"},
          {"PBVNS,KNW,ON", "$PBVNR,ACK*"},
          {"PBVNS,RCI,2", "$PBVNR,ACK*"},
          {"PBVNQ,IHH", ",j,2,N,0,0,ON,Y,Y*"}},
         9600},
        {"the J16's identification and setup", kReceiverJXvi, CardState::Present,
         {{"PBVNQ,PRT", "$PBVNR,PRT,A,5*"},
          {"PBVNQ,RID", "$PBVNR,RID,JK,"},
          {"PBVNQ,INF,A", "$PBVNR,INF,1.0,"},
          {"PBVNQ,RAW", "RCI:1.0s "},
          {"PBVNS,RCI,2.5", "\x06"},
          {"PBVNQ,RAW", "RCI:2.5s "}},
         9600},
        {"the ROV250's own sentences", kReceiverRov250, CardState::Present,
         {{"PBVNQ,PRT", ""},
          {"PSNKCMD,NMEAOFF", ""},
          {"PSNKCMD,VERSION", "$PSNKVER,30 ROV250,"},
          {"PSNKCMD,BAUD,19200", ""}},
         19200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimulatedReceiverOptions options = Receiver(c.type);
        options.card = c.card;
        Pc pc(options);
        for (const Exchange& e : c.exchanges) {
            const std::string answer = pc.Ask(e.body);
            // An empty text is found in any string, so expected silence needs a comparison of its
            // own.
            if (e.answer[0] == '\0') EXPECT_EQ(answer, "") << e.body;
            else EXPECT_NE(answer.find(e.answer), std::string::npos) << e.body << ": " << answer;
        }
        EXPECT_EQ(pc.receiver.Line().baud, c.baudAfter);
        EXPECT_EQ(pc.Transcript().find("fault"), std::string::npos) << pc.Transcript();
    }
}

TEST(WireReceiver, SendsTheAskedFileToTheTransportServersReceiver) {
    struct Case {
        const char* what;
        int type;
        std::string sentence;
        bool ymodem;
        bool checksumSender;
    };
    const std::string u = std::string("U") + kTaggedSkyKey;
    const Case cases[] = {
        {"a NanoJ's 'U' file by XMODEM", kReceiverNanoJ, "PBVNS,FIL,DOWNLOAD," + u + ",XMODEM", false, false},
        {"the same to a receiver falling back to checksums", kReceiverNanoJ,
         "PBVNS,FIL,DOWNLOAD," + u + ",XMODEM", false, true},
        {"an Arvena's file in 1K blocks", kReceiverArvena, "PBVNS,FIL,DOWNLOAD,NOTES.TXT,XMDM1K", false, false},
        {"a ROV250's file", kReceiverRov250, "PSNKCMD,FIL,DOWNLOAD,NOTES.PGJ", false, false},
        {"a J-22's session file by YMODEM", kReceiverJ22, "PBVNS,FIL,DOWNLOAD,/sdp/1,YMODEM", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimulatedReceiverOptions options = Receiver(c.type);
        options.checksumSender = c.checksumSender;
        // What the in-process simulator of the same truth hands out.
        std::unique_ptr<TextReceiverSimulator> truth = MakeSimulatedReceiver(options);
        truth->checkAnswerMode = false;
        truth->Exchange(Sentence(c.sentence), 0);
        OutgoingFile expected;
        ASSERT_TRUE(truth->HandOutFile("", -1, c.ymodem, expected));

        Pc pc(options);
        // Ask also takes away any acknowledgement due at once, which keeps it from reaching the
        // file receiver ahead of the first block.
        pc.Ask(c.sentence);
        MemorySink sink;
        XmodemReceiver receiver(pc, sink);
        // YMODEM sends the name and size ahead of the data. XMODEM sends neither and fills up its
        // last block, so the length is passed in for the exact comparison below, and the sink's
        // file has no name.
        EXPECT_EQ(c.ymodem ? receiver.ReceiveBatch() : receiver.ReceiveFile(static_cast<long>(expected.bytes.size())),
                  TransportOk);
        ASSERT_EQ(sink.files.size(), 1u);
        EXPECT_EQ(sink.files[0].name, c.ymodem ? expected.name : "");
        EXPECT_EQ(std::string(sink.files[0].bytes.begin(), sink.files[0].bytes.end()), expected.bytes);
        // Back to its sentences.
        EXPECT_NE(pc.Ask(c.type == kReceiverRov250 ? "PSNKCMD,VERSION" : "PBVNQ,PRT"), "");
        EXPECT_NE(pc.Transcript().find(expected.name + " (" + std::to_string(expected.bytes.size()) + " bytes) -> sent"),
                  std::string::npos)
            << pc.Transcript();
    }
}

TEST(WireReceiver, ATransferEndsWhereTheSenderFallsSilentOrTheReceiverLeaves) {
    struct Case {
        const char* what;
        bool exit;
        int result;
    };
    // The two endings must stay distinct for the caller: a silent sender only produces timeouts
    // until the file receiver gives up, while a receiver that has left makes Read return -1 and
    // Write false.
    const Case cases[] = {{"silent after block 2", false, TransferFailed}, {"gone after block 2", true, LinkLost}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimulatedReceiverOptions options = Receiver(kReceiverNanoJ);
        (c.exit ? options.transferExitAfterBlock : options.transferSilentAfterBlock) = 2;
        Pc pc(options);
        pc.Ask(std::string("PBVNS,FIL,DOWNLOAD,U") + kTaggedSkyKey + ",XMODEM");
        MemorySink sink;
        XmodemReceiver receiver(pc, sink);
        EXPECT_EQ(receiver.ReceiveFile(0), c.result);
        ASSERT_EQ(sink.files.size(), 1u);
        // Two blocks of 128 bytes: what arrived before the break stays in the sink although the
        // transfer failed.
        EXPECT_EQ(sink.files[0].bytes.size(), 256u);
        EXPECT_EQ(pc.receiver.Gone(), c.exit);
        // A receiver still on the line answers again.
        EXPECT_EQ(pc.Ask("PBVNQ,PRT").empty(), c.exit);
    }
}
