#pragma once
// The handheld receivers and data collectors (engine types 15-18). The
// ROV250 (15) speaks "$PSNK" sentences: "$PSNKCMD,VERSION" (model text and
// navigation firmware), "HANDOFF" and "HANDON", the file list, downloads,
// acknowledged by "$PSNKCSM," where the engine waits for it, and the
// almanac query. The Arvena (16) answers the survey receivers' sentences,
// "$PBVNQ,HST" (model text), "$PBVNQ,IHH" (recording interval; an almanac
// and ionosphere data are available) and the almanac and ionosphere
// queries. EV-36 and WristPC (17, 18) only list their files and hand them
// out.
#include "session_files_receiver_simulator.h"

class HandheldReceiverSimulator : public SessionFilesReceiverSimulator {
public:
    using SessionFilesReceiverSimulator::SessionFilesReceiverSimulator;

protected:
    LinkAnswer Answer(const std::string& body, int answerMode) override;
};
