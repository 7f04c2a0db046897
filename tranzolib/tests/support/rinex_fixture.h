#pragma once
// Builders of RINEX 2 text for the reader tests: observation, GPS and
// GLONASS navigation and meteorological files, in the layouts our writers
// produce (80-column header lines, label in columns 61-80). Each builder
// collects lines; Text() joins them with LF or CR LF, with or without a line
// end after the last line.
#include <string>
#include <vector>

// An 80-column header line: `content` in columns 1-60 (cut or padded),
// `label` in columns 61-80.
std::string RinexHeaderLine(const std::string& content, const std::string& label);

// A real number in the navigation files' D19.12 form, e.g.
// " 1.234567890123D-05" (19 characters, 'D' exponent).
std::string RinexNavNumber(double value);

class RinexTextBuilder {
public:
    RinexTextBuilder& Line(const std::string& line);
    RinexTextBuilder& HeaderLine(const std::string& content, const std::string& label);
    // All lines joined; crlf picks CR LF line ends; finalNewline ends the
    // last line too.
    std::string Text(bool crlf = false, bool finalNewline = true) const;
    std::vector<std::string>& Lines() { return lines_; }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

// One observation of a satellite: value (F14.3), loss-of-lock and signal
// strength characters.
struct FixtureObs {
    double value;
    char lli = ' ';
    char strength = ' ';
};

struct FixtureSatellite {
    std::string id;               // e.g. "G05", "R12", "E11"
    std::vector<FixtureObs> obs;  // one per observation type
};

// Observation file: a header with the common lines, then epochs.
class ObsFixture {
public:
    // Header with these observation types (two-letter codes), satellite
    // system letter `system` (column 41), marker name.
    ObsFixture(const std::vector<std::string>& types, char system = 'G',
               const std::string& markerName = "SITE");

    // Observation epoch line(s) and observation lines. Flags 0, 1, 6.
    ObsFixture& Epoch(int year2, int month, int day, int hour, int minute, double seconds,
                      int flag, const std::vector<FixtureSatellite>& satellites,
                      double clockOffset = 0.0, bool withClock = false);
    // Event record: epoch line with flag 2..5 and `lines` header lines.
    ObsFixture& Event(int flag, const std::vector<std::string>& lines, int year2 = 0, int month = 0,
                      int day = 0, int hour = 0, int minute = 0, double seconds = 0.0);

    RinexTextBuilder& Header() { return header_; }
    RinexTextBuilder& Body() { return body_; }
    std::string Text(bool crlf = false, bool finalNewline = true) const;

private:
    int typeCount_;
    RinexTextBuilder header_;
    RinexTextBuilder body_;
};

// GPS navigation file text: header with ION ALPHA/BETA, DELTA-UTC and leap
// seconds, then records given as their 29 values after the epoch.
struct FixtureGpsRecord {
    int prn;
    int year2, month, day, hour, minute;
    double second;
    double values[29];   // clock bias .. iodc, transmission time (file order)
    bool blankTransmissionTime = false;
};
RinexTextBuilder GpsNavFixture(const std::vector<FixtureGpsRecord>& records, bool withIon = true);

struct FixtureGlonassRecord {
    int slot;
    int year2, month, day, hour, minute;
    double second;
    double values[15];  // -tauN, gammaN, frame time, x vx ax health, y vy ay k, z vz az age
};
RinexTextBuilder GlonassNavFixture(const std::vector<FixtureGlonassRecord>& records);

struct FixtureMetRecord {
    int year2, month, day, hour, minute, second;
    std::vector<double> values;  // one per type
};
// Meteorological file with these types (1..30); optional extra header lines
// (e.g. SENSOR lines) go before END OF HEADER.
RinexTextBuilder MetFixture(const std::vector<std::string>& types,
                            const std::vector<FixtureMetRecord>& records,
                            const std::vector<std::string>& extraHeaderLines = {});

// SENSOR MOD/TYPE/ACC (model 1-20, type 21-40, accuracy 47-53, observation
// type 58-59) and SENSOR POS XYZ/H (x, y, z, h in 14 columns each, type 58-59).
std::string MetSensorModelLine(const std::string& model, const std::string& type, double accuracy,
                               const std::string& obsType);
std::string MetSensorPositionLine(double x, double y, double z, double h, const std::string& obsType);
