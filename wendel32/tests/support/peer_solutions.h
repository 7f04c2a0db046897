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
