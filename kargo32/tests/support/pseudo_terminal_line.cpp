/*
 * Plays the receiver's side of a serial line through a pseudo-terminal. BecomeSessionLeader has to
 * run first, because only a session leader can get the terminal as its controlling one in Open.
 * Open creates the pair, makes it raw and sets up the links; Exchange then moves bytes through the
 * master end, while Framing reads the line settings through the slave end. Both ends stay open
 * until Close.
 */
#include "pseudo_terminal_line.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

struct Speed {
    speed_t code;
    long baud;
};
// Searched in both directions: Open goes from bits/s to the termios code, Framing from the code
// back to bits/s.
const Speed kSpeeds[] = {{B300, 300},     {B600, 600},     {B1200, 1200},   {B2400, 2400},
                         {B4800, 4800},   {B9600, 9600},   {B19200, 19200}, {B38400, 38400},
                         {B57600, 57600}, {B115200, 115200}};

// readlink writes no terminator, so the string is built from the returned length. A path that is
// missing or is no link gives an empty string.
std::string LinkTarget(const std::string& link) {
    char target[4096];
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

// Points `link` at `target`, replacing what was there in one step.
bool Link(const std::string& target, const std::string& link) {
    if (LinkTarget(link) == target) return true;
    const std::string temporary = link + ".new" + std::to_string(getpid());
    // A leftover of the same name would make symlink fail.
    unlink(temporary.c_str());
    // rename swaps the new link in atomically, so whoever opens the path meets either the old
    // target or the new one, with no gap between.
    return symlink(target.c_str(), temporary.c_str()) == 0 && rename(temporary.c_str(), link.c_str()) == 0;
}

}  // namespace

bool PseudoTerminalLine::BecomeSessionLeader() {
    // setsid fails for the leader of a process group. A forked child gets a new process id but
    // stays in the parent's group, so it leads none and its own setsid can succeed.
    if (setsid() >= 0) return true;
    const pid_t child = fork();
    if (child < 0) return false;
    // _exit skips the exit handlers and the flushing of stdio buffers, which the child has
    // inherited and would otherwise repeat.
    if (child > 0) _exit(0);
    return setsid() >= 0;
}

bool PseudoTerminalLine::Open(const std::string& prefix, int port, long baud, std::string& error) {
    // Non-blocking, because the loops in Exchange read and write until the terminal has no more to
    // give or take.
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    // A failure here or further down leaves the open descriptors in the members, where Close or
    // the destructor releases them.
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 || !ptsname(master_)) {
        error = std::string("no pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    slavePath_ = ptsname(master_);
    // Without O_NOCTTY: this session's controlling terminal.
    slave_ = open(slavePath_.c_str(), O_RDWR);
    if (slave_ < 0) {
        error = "cannot open " + slavePath_ + ": " + std::strerror(errno);
        return false;
    }
    ioctl(slave_, TIOCSCTTY, 0);
    termios line;
    tcgetattr(slave_, &line);
    cfmakeraw(&line);
    // A speed outside the table leaves the terminal at the speed it had.
    for (const Speed& s : kSpeeds)
        if (s.baud == baud) cfsetspeed(&line, s.code);
    tcsetattr(slave_, TCSANOW, &line);

    const std::string ports = prefix + "/serial-ports";
    // The result goes unchecked because the folder may exist already. If it cannot be made, the
    // linking below fails and reports the error.
    mkdir(ports.c_str(), 0777);
    link_ = ports + "/com" + std::to_string(port);
    const std::string device = prefix + "/dosdevices/com" + std::to_string(port);
    if (!Link(slavePath_, link_) || !Link(link_, device)) {
        error = "cannot link " + device + " -> " + link_ + " -> " + slavePath_ + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void PseudoTerminalLine::Close() {
    // Another process may have pointed the link at its own terminal since, and that link must
    // stay. The link under dosdevices is not removed.
    if (!link_.empty() && LinkTarget(link_) == slavePath_) unlink(link_.c_str());
    link_.clear();
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
    // Resetting the descriptors makes a second call harmless, such as the destructor's after an
    // explicit Close.
    slave_ = master_ = -1;
}

bool PseudoTerminalLine::Exchange(std::string& received, std::string& pending, int timeoutMs) {
    // Write readiness is asked for only with bytes to send. An idle line is nearly always
    // writable, so poll would otherwise return at once and the caller would spin.
    pollfd wait = {master_, static_cast<short>(POLLIN | (pending.empty() ? 0 : POLLOUT)), 0};
    // An interrupted wait is no failure: the loops below then simply find little or nothing to do.
    if (poll(&wait, 1, timeoutMs) < 0 && errno != EINTR) return false;
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(master_, buffer, sizeof buffer);
        if (count > 0) {
            received.append(buffer, static_cast<std::size_t>(count));
            continue;
        }
        // EAGAIN means that the terminal is drained for now, which ends the loop normally.
        if (count < 0 && errno != EAGAIN && errno != EINTR) return false;
        break;
    }
    while (!pending.empty()) {
        const ssize_t count = write(master_, pending.data(), pending.size());
        if (count > 0) {
            // The line may take part of the data: if 3 bytes of "ABCDE" go out, "DE" stays in
            // pending for the next call.
            pending.erase(0, static_cast<std::size_t>(count));
            continue;
        }
        if (count < 0 && errno != EAGAIN && errno != EINTR) return false;
        break;
    }
    return true;
}

LineFraming PseudoTerminalLine::Framing() const {
    LineFraming framing;
    termios line;
    if (tcgetattr(slave_, &line) != 0) return framing;
    const speed_t speed = cfgetospeed(&line);
    // Stays 0 when the speed set on the line is not in the table.
    framing.baud = 0;
    for (const Speed& s : kSpeeds)
        if (s.code == speed) framing.baud = s.baud;
    framing.stopBits = (line.c_cflag & CSTOPB) ? 2 : 1;
    switch (line.c_cflag & CSIZE) {
    case CS5: framing.dataBits = 5; break;
    case CS6: framing.dataBits = 6; break;
    case CS7: framing.dataBits = 7; break;
    default: framing.dataBits = 8; break;
    }
    // PARENB switches parity on at all, and PARODD then chooses odd over even.
    framing.parity = !(line.c_cflag & PARENB) ? 'N' : (line.c_cflag & PARODD) ? 'O' : 'E';
    return framing;
}
