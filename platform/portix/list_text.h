#pragma once
// The window-free part of the connection dialogs: reading the servers' list
// texts and the speeds offered. Portable.
#include <string>
#include <vector>

// The entries of a list text ("COM1;COM41"), blanks around each trimmed,
// empty ones left out.
std::vector<std::string> ListEntries(const char* text);
// The port number of an entry "COMn" (any case), 0 when it is none.
int PortNumber(const std::string& entry);
// The speeds to offer (bits/s, rising): `standard`, with `current` in its
// place among them when it is positive and not one of them.
std::vector<long> BaudChoices(const std::vector<long>& standard, long current);
