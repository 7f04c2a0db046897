#pragma once
// The D-file of a session: two header lines once per session ("%VER=1" and
// the "%RID=" identification line), then per event mark the event
// character, its time (s of the GPS week) with the week, and its text.
#include <string>

class DownloadEngine;

// The GPS week printed with an event at `time` (s of week), kept in the
// B-File header's week `headerWeek`: a header week before 816 is replaced
// by the stored ephemeris week when that is 816 or later (-1: none); from
// 816 on the header week is used, and first moved on by one when the event
// lies more than half a week before the previous event (the week rolled
// over); otherwise 0.
int EventWeek(int& headerWeek, int ephemerisWeek, double time, double previousEventTime);

// Starts the D piece anew: the header lines when they have not been written
// in this session, then "%c %lf,%4d\r\n%s\r\n" of the event. False (no
// piece) when it does not fit the D buffer.
bool FormatEventLines(DownloadEngine& engine, char eventCharacter, double time, int week, const char* text);

// The file-system receivers' event: "C " with the event's time as the
// receiver wrote it (`timeText`, s of week), ",%4d" of the week, then the
// rest of its text from its first line break on, after the header lines
// when they have not been written in this session. False (no piece) when it
// does not fit the D buffer.
bool FormatTextEventLines(DownloadEngine& engine, const std::string& timeText, int week, const std::string& rest);
