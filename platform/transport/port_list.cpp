/*
 * Walks the values of one registry key, turns each string that starts with COM into its number,
 * and builds the list from the sorted numbers. A key that cannot be opened gives an empty string.
 */
#include "port_list.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

std::string SerialPortList() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return std::string();
    }
    std::vector<int> numbers;
    for (DWORD index = 0;; ++index) {
        char name[256];
        char data[64];
        DWORD nameLength = sizeof name;
        // One byte stays free for the zero written after the read, as a registry string may lack
        // its own.
        DWORD dataLength = sizeof data - 1;
        DWORD type = 0;
        LONG status = RegEnumValueA(key, index, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data),
                                    &dataLength);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS || type != REG_SZ) continue;
        data[dataLength] = '\0';
        if (_strnicmp(data, "COM", 3) != 0) continue;
        int number = std::atoi(data + 3);
        if (number > 0) numbers.push_back(number);
    }
    RegCloseKey(key);
    // Sorting comes first: unique drops only neighbouring duplicates. By number, COM9 precedes
    // COM10.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    std::string list;
    for (int number : numbers) {
        if (!list.empty()) list += ';';
        list += "COM" + std::to_string(number);
    }
    return list;
}
