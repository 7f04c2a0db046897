/*
 * Runs rnx2rtkp through the shell and reads the positions back from its solution file. When the
 * program isn't found, the result is empty with `available` false.
 */
#include "peer_solutions.h"

#include <cstdlib>
#include <sstream>

#include "test_files.h"

PeerSolutions SolveWithPeer(const std::string& obs, const std::string& nav, const std::string& pos) {
    PeerSolutions result;
    result.available = std::system("command -v rnx2rtkp >/dev/null 2>&1") == 0;
    if (!result.available) return result;
    // Paths are wrapped in single quotes, so spaces are fine but a single quote inside a path is
    // not.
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
