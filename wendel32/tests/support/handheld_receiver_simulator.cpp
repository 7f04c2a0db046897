/*
 * Answers the handheld sentences it knows by whole match or by prefix and hands the rest to
 * SessionFilesReceiverSimulator. File lists reuse the inherited ListLine with this family's own
 * sentence heads, so FIRST and NEXT share one list position.
 */
#include "handheld_receiver_simulator.h"

#include "receiver_encoder.h"

#include <algorithm>

LinkAnswer HandheldReceiverSimulator::Answer(const std::string& body, int answerMode) {
    if (body == "PSNKCMD,VERSION")
        return Reply(Sentence("PSNKVER," + truth_.modelText + "," + truth_.firmware + ",0"));
    if (body == "PSNKCMD,HANDOFF" || body == "PSNKCMD,HANDON") return Reply(Sentence("PSNKCSM,HAND"));
    if (body == "PSNKCMD,FIL,FIRST,*.*,10000") return ListLine("PSNKFIL,FIRST,", true);
    if (body == "PSNKCMD,FIL,NEXT") return ListLine("PSNKFIL,NEXT,", false);
    const std::string download = "PSNKCMD,FIL,DOWNLOAD,";
    if (body.compare(0, download.size(), download) == 0) {
        const std::string name = body.substr(download.size());
        // A refused name returns before asked_ is set, so the name accepted earlier stays in
        // place.
        if (std::find(refuseDownload.begin(), refuseDownload.end(), name) != refuseDownload.end())
            return Reply(Sentence("PSNKNAK,DOWNLOAD"));
        // Taken without looking the name up in the file list; the acknowledgement repeats it.
        asked_ = name;
        return Reply(Sentence("PSNKCSM,DOWNLOAD," + name));
    }
    LinkAnswer almanac;
    // Tried before the survey sentences; a false return means the body was no almanac query and
    // matching goes on.
    if (AlmanacAnswer(body, almanac)) return almanac;
    if (body == "PBVNQ,HST") {
        // Model text, then memory figures in kilobytes.
        return Reply(Sentence("PBVNR,HST," + truth_.modelText + ",1,2,1000,3000,0,0"));
    }
    if (body == "PBVNQ,IHH") {
        // Ten fields, the recording interval, then the almanac and the
        // ionosphere flags.
        return Reply(Sentence("PBVNR,IHH,a,b,c,d,e,f,g,h,i,j," + truth_.recordingInterval + ",N,Y,Y"));
    }
    return SessionFilesReceiverSimulator::Answer(body, answerMode);
}
