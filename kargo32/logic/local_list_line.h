#pragma once
// The list line that presents one file of a PC folder to the download
// engine as if a file-system receiver had listed it. Free of windows.
#include <ctime>
#include <string>

// "OK,1,<name>,hhmmss.00,dd,mm,yy,<attribute>,<size>*" for one folder
// entry: a file's name in upper case (ASCII letters), a directory's as it
// is; the last write in the caller's local time (`lastWrite`; null when
// the file's time is negative: 000000.00 on 01,01,80); the year as years
// since 1900, less 100 from 2000 on; attribute 110000 for a directory,
// 100000 for a file; the size in bytes. "." gives an empty line.
std::string LocalListLine(const std::string& name, bool directory, const std::tm* lastWrite, long size);
