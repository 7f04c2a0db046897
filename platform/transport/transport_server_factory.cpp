/*
 * Keeps a table from program identifier to maker function and creates servers through it. The
 * table starts with the built-in makers, and a registration changes what later creations return;
 * servers already made are unaffected.
 */
#include "transport_server_factory.h"

#include <map>
#include <string>

#include "serial_server.h"
#include "usb_server.h"

namespace {
struct NoCase {
    bool operator()(const std::string& a, const std::string& b) const { return lstrcmpiA(a.c_str(), b.c_str()) < 0; }
};
using Makers = std::map<std::string, TransportServerMaker, NoCase>;

Makers BuiltIn() {
    Makers makers;
    // Cable and infrared differ only in what the program does with them.
    makers[CableServerId] = [] { return std::unique_ptr<TransportServer>(new SerialServer()); };
    makers[InfraredServerId] = [] { return std::unique_ptr<TransportServer>(new SerialServer()); };
    makers[UsbServerId] = [] { return std::unique_ptr<TransportServer>(new UsbServer()); };
    return makers;
}

Makers& Registered() {
    // Built on first use, so a registration made during static initialisation already finds the
    // built-in entries.
    static Makers makers = BuiltIn();
    return makers;
}
}  // namespace

HRESULT CreateTransportServer(const char* programId, std::unique_ptr<TransportServer>& server) {
    // The caller's previous server is destroyed first, so after a failure `server` is empty.
    server.reset();
    auto found = Registered().find(programId ? programId : "");
    if (found == Registered().end()) return REGDB_E_CLASSNOTREG;
    server = found->second();
    return server ? S_OK : E_FAIL;
}

void RegisterTransportServer(const char* programId, TransportServerMaker maker) {
    if (maker) {
        Registered()[programId] = std::move(maker);
        return;
    }
    // A fresh table supplies the built-in maker, since the registered one may have been
    // overwritten.
    Makers builtIn = BuiltIn();
    auto original = builtIn.find(programId);
    if (original != builtIn.end()) Registered()[programId] = original->second;
    else Registered().erase(programId);
}
