#include "serial_port.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "transport_codes.h"

int SerialPort::Open(int number, DWORD inputSize, DWORD outputSize) {
    Close();
    if (number < 1) return PortCannotOpen;
    char path[32];
    std::snprintf(path, sizeof path, "\\\\.\\COM%d", number);
    HANDLE handle = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ? PortInUse : PortCannotOpen;
    }
    // A name that opens but answers no serial call is no port: Wine does
    // that for a configured port whose device is missing.
    DCB state = {};
    state.DCBlength = sizeof state;
    if (!GetCommState(handle, &state)) {
        CloseHandle(handle);
        return PortCannotOpen;
    }
    handle_ = handle;
    timeoutsSet_ = false;
    inputLost_ = false;
    SetBufferSizes(inputSize, outputSize);
    PurgeOutput();
    PurgeInput();
    return TransportOk;
}

void SerialPort::Close() {
    if (!IsOpen()) return;
    CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
}

void SerialPort::SetBufferSizes(DWORD inputSize, DWORD outputSize) {
    inputSize_ = inputSize;
    outputSize_ = outputSize;
    if (IsOpen()) SetupComm(handle_, inputSize_, outputSize_);
}

int SerialPort::Apply(const LineSettings& line, const Handshake& handshake) {
    if (!IsOpen()) return PortNotOpen;
    BYTE parity = 0;
    switch (std::toupper(static_cast<unsigned char>(line.parity))) {
    case 'N': parity = NOPARITY; break;
    case 'E': parity = EVENPARITY; break;
    case 'O': parity = ODDPARITY; break;
    case 'M': parity = MARKPARITY; break;
    case 'S': parity = SPACEPARITY; break;
    default: return LineSettingsRefused;
    }
    if (line.baud <= 0 || line.dataBits < 5 || line.dataBits > 8 || (line.stopBits != 1 && line.stopBits != 2)) {
        return LineSettingsRefused;
    }
    DCB dcb = {};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(handle_, &dcb)) return LineSettingsRefused;
    dcb.BaudRate = static_cast<DWORD>(line.baud);
    dcb.ByteSize = static_cast<BYTE>(line.dataBits);
    dcb.Parity = parity;
    dcb.StopBits = line.stopBits == 2 ? TWOSTOPBITS : ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = parity != NOPARITY;
    dcb.fOutxCtsFlow = handshake.rtsCts;
    dcb.fRtsControl = handshake.rtsCts ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE;
    dcb.fOutxDsrFlow = handshake.dtrDsr;
    dcb.fDtrControl = handshake.dtrDsr ? DTR_CONTROL_HANDSHAKE : DTR_CONTROL_ENABLE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fOutX = handshake.xonXoff;
    dcb.fInX = handshake.xonXoff;
    dcb.fTXContinueOnXoff = TRUE;
    dcb.XonChar = 0x11;
    dcb.XoffChar = 0x13;
    dcb.XonLim = static_cast<WORD>(inputSize_ / 4);
    dcb.XoffLim = static_cast<WORD>(inputSize_ / 4);
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    // An error must not stop all reads and writes until somebody clears it.
    dcb.fAbortOnError = FALSE;
    if (!SetCommState(handle_, &dcb)) return LineSettingsRefused;
    // A byte takes (start + data + parity + stop) bits; writes may take
    // twice that before they count as failed.
    DWORD bits = 1 + static_cast<DWORD>(line.dataBits) + (parity != NOPARITY) + static_cast<DWORD>(line.stopBits);
    writeMsPerByte_ = 2 * (bits * 1000 / static_cast<DWORD>(line.baud) + 1);
    timeoutsSet_ = false;
    return TransportOk;
}

bool SerialPort::SetTimeouts(DWORD interval, DWORD total) {
    COMMTIMEOUTS wanted = {};
    wanted.ReadIntervalTimeout = interval;
    wanted.ReadTotalTimeoutMultiplier = 0;
    wanted.ReadTotalTimeoutConstant = total;
    wanted.WriteTotalTimeoutMultiplier = writeMsPerByte_;
    wanted.WriteTotalTimeoutConstant = 1000;
    if (timeoutsSet_ && wanted.ReadIntervalTimeout == timeouts_.ReadIntervalTimeout &&
        wanted.ReadTotalTimeoutConstant == timeouts_.ReadTotalTimeoutConstant &&
        wanted.WriteTotalTimeoutMultiplier == timeouts_.WriteTotalTimeoutMultiplier) {
        return true;
    }
    if (!SetCommTimeouts(handle_, &wanted)) return false;
    timeouts_ = wanted;
    timeoutsSet_ = true;
    return true;
}

int SerialPort::Read(unsigned char* buffer, int max, DWORD timeoutMs) {
    if (!IsOpen()) return -1;
    if (max <= 0) return 0;
    // The driver's count first: under Wine every read is a round trip to
    // the server, and most polls find nothing or all the answer there.
    DWORD queued = 0;
    if (!Status(queued)) return -1;
    DWORD got = 0;
    if (queued == 0) {
        if (timeoutMs == 0) return 0;
        // One byte with a total time-out returns as soon as it is there;
        // the rest that came with it is then taken without waiting.
        if (!SetTimeouts(0, timeoutMs) || !ReadFile(handle_, buffer, 1, &got, nullptr)) return -1;
        if (got == 0) return Status(queued) ? 0 : -1;
        if (max == 1 || !Status(queued) || queued == 0) return 1;
    }
    // Exactly what is there: a read that fills its whole buffer returns
    // at once, where under Wine a shorter one costs two more round trips.
    const DWORD wanted = std::min(queued, static_cast<DWORD>(max) - got);
    DWORD more = 0;
    if (!SetTimeouts(MAXDWORD, 0) || !ReadFile(handle_, buffer + got, wanted, &more, nullptr)) {
        return got ? static_cast<int>(got) : -1;
    }
    return static_cast<int>(got + more);
}

bool SerialPort::Write(const unsigned char* bytes, int count) {
    if (!IsOpen()) return false;
    if (count <= 0) return true;
    if (!timeoutsSet_ && !SetTimeouts(MAXDWORD, 0)) return false;
    DWORD written = 0;
    return WriteFile(handle_, bytes, static_cast<DWORD>(count), &written, nullptr) &&
           written == static_cast<DWORD>(count);
}

bool SerialPort::Status(DWORD& queued) {
    DWORD errors = 0;
    COMSTAT status = {};
    if (!ClearCommError(handle_, &errors, &status)) return false;
    // The call clears the errors: a loss stays noted until QueuedInput tells it.
    if (errors & (CE_RXOVER | CE_OVERRUN)) inputLost_ = true;
    queued = status.cbInQue;
    return true;
}

void SerialPort::PurgeInput() {
    if (IsOpen()) PurgeComm(handle_, PURGE_RXABORT | PURGE_RXCLEAR);
    inputLost_ = false;
}

void SerialPort::PurgeOutput() {
    if (IsOpen()) PurgeComm(handle_, PURGE_TXABORT | PURGE_TXCLEAR);
}

DWORD SerialPort::QueuedInput(bool& overflow) {
    overflow = false;
    if (!IsOpen()) return 0;
    DWORD queued = 0;
    if (!Status(queued)) return 0;
    overflow = inputLost_;
    inputLost_ = false;
    return queued;
}

DWORD SerialPort::ModemStatus() {
    if (!IsOpen()) return 0;
    DWORD status = 0;
    if (!GetCommModemStatus(handle_, &status)) return MS_CTS_ON;
    return status;
}
