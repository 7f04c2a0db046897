#pragma once
// The connection-settings library: the records the download program keeps
// its link settings in, and three small modal dialogs that let the user
// choose a port (or USB device), a speed and, for infrared, a parity.
//
// Each Query function takes the list text of the transport server (names
// separated by ';', e.g. "COM1;COM41"), the caption, and the record; it
// returns 1 when the user pressed OK (the record then holds the choice) and
// 0 for Cancel or when the dialog cannot be shown (the record unchanged).

// The program's connection settings: one global instance of the program's
// lives from start to exit. Constructed with the values a fresh connection
// starts from.
class QelModemConnectionSettings {
public:
    QelModemConnectionSettings();

    int port;        // the program's: 0-based while its link is open, -1 closed; the dialog sees it 1-based
    int baud;        // bits/s
    char parity;     // 'N', 'E', 'O', 'M' or 'S'
    int dataBits;    // 5..8
    int stopBits;    // 1 or 2
    int handshake1;  // the transport server's three flow-control switches
    int handshake2;
    int handshake3;
    int portOpen;    // nonzero while the link is open: the port cannot change then
};

class QelIRParam {
public:
    QelIRParam();

    int port;      // 1-based, in and out; out -1: unchanged (the link is open)
    char parity;   // out; starts as 'N'
    int portOpen;  // in: nonzero while the link is open
    int baud;      // bits/s, in and out
};

class QelUSBParam {
public:
    QelUSBParam();

    int deviceIndex;  // out: 0-based index into the device list; negative: none
};

// OK: settings.port (1-based) and settings.baud hold the choice. While
// settings.portOpen the port cannot be changed.
int QueryCommParam(const char* portList, const char* caption, QelModemConnectionSettings* settings);
// OK: param.port (1-based; -1 while the link is open), param.parity and
// param.baud hold the choice.
int QueryIRParam(const char* portList, const char* caption, QelIRParam* param);
// OK: param.deviceIndex is the chosen device, negative when the list is
// empty.
int QueryUSBParam(const char* deviceList, const char* caption, QelUSBParam* param);
