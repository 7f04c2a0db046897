#pragma once
// RTKLIB's single-point post-processor (rnx2rtkp), the independent peer,
// run on an observation and a navigation file we wrote.
#include <string>
#include <vector>

#include "vector3.h"

struct PeerSolutions {
    bool available = false;  // rnx2rtkp is installed
    bool ran = false;        // it ran and exited with 0
    std::vector<Vector3> positions;  // ECEF (m), one per solved epoch
};

// Solves `obs` with `nav`, writing the peer's solution file to `pos`.
PeerSolutions SolveWithPeer(const std::string& obs, const std::string& nav, const std::string& pos);

// The raw files `b`, `e` and `s` converted by the conversion library's
// writers into the RINEX observation file "SITE.16O" and GPS navigation
// file "SITE.16N" in `dir` (false when a writer fails) and, where the peer
// can run (not under Windows), solved by it into `peer`.
bool SolveRawFilesWithPeer(const std::string& b, const std::string& e, const std::string& s, const std::string& dir,
                           PeerSolutions& peer);
