/*
 * The modem and infrared records start at 9600 bits/s, parity 'N' and a closed link, the USB
 * record with no device chosen.
 */
#include "portix.h"

QelModemConnectionSettings::QelModemConnectionSettings()
    : port(-1), baud(9600), parity('N'), dataBits(8), stopBits(1), handshake1(0), handshake2(1), handshake3(0),
      portOpen(0) {}

QelIRParam::QelIRParam() : port(1), parity('N'), portOpen(0), baud(9600) {}

QelUSBParam::QelUSBParam() : deviceIndex(-1) {}
