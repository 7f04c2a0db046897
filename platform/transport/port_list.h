#pragma once
// The computer's serial ports as the system lists them (the registry's
// HARDWARE\DEVICEMAP\SERIALCOMM, which Wine fills from its port
// configuration at start), "COM1;COM41": ';' between the names, sorted by
// number; empty when there is none.
#include <string>

std::string SerialPortList();
