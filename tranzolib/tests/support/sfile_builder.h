#pragma once
// Builds S-Files as the conversion engine writes them, line by line from
// values, for every test that needs one. Tests that need a damaged file take
// the lines, change them and join them again.
#include "sfile_format.h"

#include <string>
#include <vector>

struct SFileValues {
    std::string name = "SITE";
    int week = 1200;
    double time = 345600;  // s of week
    char session = 'A';
    std::string receiverNumber = "123";
    std::string antennaNumber = "456";
    std::string monthDay = "0104";
    std::string operatorId = "OPR";
    std::string code = "_____________";
    std::string antennaType = "UNKNOWN";
    SFileReadings before = {1.2345f, 20.5f, 15.0f, 55.0f, 1013.2f};
    SFileReadings after = {1.2345f, 22.5f, 16.0f, 50.0f, 1012.8f};
    std::string receiverType = "UNKNOWN";
    std::string navVersion = "  ";
    std::string channelText = "  ";
};

// The ten lines, without line ends.
std::vector<std::string> SFileLines(const SFileValues& values);
// Lines joined with `lineEnd`; the last line has none.
std::string JoinLines(const std::vector<std::string>& lines, const std::string& lineEnd = "\n");
void WriteSFile(const std::string& path, const SFileValues& values, const std::string& lineEnd = "\n");
