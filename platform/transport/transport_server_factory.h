#pragma once
// Transport servers by program identifier, as the program asks for them:
//   "RvCm32.Document"  the serial server for a cable
//   "RvIR.Document"    the serial server for an infrared adapter on a COM port
//   "RvUSB.Document"   the USB server
// There is no modem server: its identifier is not registered. Identifiers
// compare without regard to case. Tests register their own servers under
// these names and put the built-in ones back afterwards.
#include <windows.h>

#include <functional>
#include <memory>

#include "transport_server.h"

constexpr char CableServerId[] = "RvCm32.Document";
constexpr char InfraredServerId[] = "RvIR.Document";
constexpr char UsbServerId[] = "RvUSB.Document";

using TransportServerMaker = std::function<std::unique_ptr<TransportServer>()>;

// Makes the server registered under `programId`: S_OK and the server in
// `server`; REGDB_E_CLASSNOTREG when no server has that identifier, E_FAIL
// when the maker made none. The program shows the system's text for the
// failure code (FormatMessage), as for any creation failure.
HRESULT CreateTransportServer(const char* programId, std::unique_ptr<TransportServer>& server);

// Registers `maker` under `programId` in place of what was there; an empty
// maker puts the built-in server back (or removes a name that has none).
void RegisterTransportServer(const char* programId, TransportServerMaker maker);
