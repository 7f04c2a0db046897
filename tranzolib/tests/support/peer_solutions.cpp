/*
 * Converts raw files to RINEX with the library's writers and lets rnx2rtkp solve them, so that
 * tests can compare positions with an independent program.
 */
#include "peer_solutions.h"

#include <cstdlib>
#include <sstream>

#include "fake_writer_job.h"
#include "gps_nav_writer.h"
#include "obs_writer.h"
#include "test_files.h"

PeerSolutions SolveWithPeer(const std::string& obs, const std::string& nav, const std::string& pos) {
    PeerSolutions result;
    // Asks the shell first, so that a missing program can be told from one that failed.
    result.available = std::system("command -v rnx2rtkp >/dev/null 2>&1") == 0;
    if (!result.available) return result;
    // Mode 0 is single-point positioning and -e asks for ECEF coordinates, which the parsing below
    // relies on.
    const std::string command = "rnx2rtkp -p 0 -e -o '" + pos + "' '" + obs + "' '" + nav + "' >/dev/null 2>&1";
    result.ran = std::system(command.c_str()) == 0;
    std::istringstream lines(ReadText(pos));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '%') continue;  // the peer's header lines
        std::istringstream fields(line);
        std::string date, time;
        double x = 0, y = 0, z = 0;
        fields >> date >> time >> x >> y >> z;
        result.positions.push_back(Vector3(x, y, z));
    }
    return result;
}

// The file names are appended to dir directly, so it must end with a separator. True means only
// that both writers succeeded; whether the peer ran is told by peer.available and peer.ran.
bool SolveRawFilesWithPeer(const std::string& b, const std::string& e, const std::string& s, const std::string& dir,
                           PeerSolutions& peer) {
    FakeWriterJob job;
    FakeWriterHost host;
    const std::string obs = dir + "SITE.16O", nav = dir + "SITE.16N";
    ObsWriter obsWriter(ObsAdditionalData(), obs.c_str(), b.c_str(), 1, 1, 0, job, e.c_str(), s.c_str(), host);
    if (obsWriter.Status() != 0 || obsWriter.Run() != 0) return false;
    GpsNavWriter gpsWriter(NavAdditionalData(), nav.c_str(), e.c_str(), "", 0, host);
    if (gpsWriter.Status() != 0 || gpsWriter.Run() != 0) return false;
#ifndef _WIN32
    peer = SolveWithPeer(obs, nav, dir + "out.pos");
#endif
    return true;
}
