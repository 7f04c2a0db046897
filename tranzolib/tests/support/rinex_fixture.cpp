/*
 * Prints RINEX 2 texts in fixed columns from plain numbers and strings, so tests can feed a reader
 * without stored files. Small helpers shape one field or line; the fixture functions put these
 * lines into a RinexTextBuilder, header first and records after it. ObsFixture keeps header and
 * body in two builders and joins them only in Text(), so header edits and epochs may come in
 * either order. Values are not checked: a number too wide for its field pushes the rest of its
 * line to the right.
 */
#include "rinex_fixture.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {
// The format must hold exactly one floating-point conversion; output beyond 63 characters is cut
// by the buffer size.
std::string Format(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string FormatInt(const char* format, int value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Both cuts and fills, so the result has exactly `width` characters: "G05" at width 2 gives "G0",
// and at width 5 it gets two blanks.
std::string Padded(const std::string& text, size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

// Longer text is returned whole, not cut, and would then shift the columns after it.
std::string Right(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Type lists: count in columns 1-6, codes in columns 11-12, 17-18, ... nine
// per line, continuation lines without the count.
void TypeListLines(RinexTextBuilder& b, const std::vector<std::string>& types) {
    // The test for first == 0 lets an empty list still produce one line, with count 0. Ten types
    // give two lines, of nine and one.
    for (size_t first = 0; first == 0 || first < types.size(); first += 9) {
        std::string content = first == 0 ? FormatInt("%6d", static_cast<int>(types.size())) : "      ";
        // A type takes six columns, so nine of them after the six-column count fill the 60 content
        // columns exactly (6 + 9 * 6).
        for (size_t i = first; i < types.size() && i < first + 9; ++i) content += "    " + Padded(types[i], 2);
        b.HeaderLine(content, "# / TYPES OF OBSERV");
    }
}

// The result is 26 columns wide (1 + 2 + 4 * 3 + 11). Event() relies on this width when it puts
// blanks in place of a date.
std::string EpochTime(int year2, int month, int day, int hour, int minute, double seconds) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, " %02d%3d%3d%3d%3d%11.7f", year2, month, day, hour, minute, seconds);
    return buffer;
}

// First line of a navigation record: number, epoch and three D19.12 values.
std::string NavFirstLine(int number, int year2, int month, int day, int hour, int minute,
                         double second, const double* values) {
    char buffer[64];
    // Number and epoch take 22 columns, and three values of 19 bring the line to 79.
    std::snprintf(buffer, sizeof buffer, "%2d %02d%3d%3d%3d%3d%5.1f", number, year2, month, day, hour,
                  minute, second);
    std::string line = buffer;
    for (int i = 0; i < 3; ++i) line += RinexNavNumber(values[i]);
    return line;
}

// Three blanks and four values of 19 columns give 79 columns, the same length as the first line of
// a record.
std::string NavOrbitLine(const double* values, int count) {
    std::string line = "   ";
    for (int i = 0; i < count; ++i) line += RinexNavNumber(values[i]);
    return line;
}

std::string VersionLine(const char* version, char type, const char* text, char system) {
    // The type letter lands in column 21 and the system letter in column 41. The text continues
    // the type letter: 'O' and "BSERVATION DATA" read as one word.
    std::string content = Padded(version, 20) + type + Padded(text, 19) + system;
    return RinexHeaderLine(content, "RINEX VERSION / TYPE");
}
}  // namespace

std::string RinexHeaderLine(const std::string& content, const std::string& label) {
    return Padded(content, 60) + Padded(label, 20);
}

std::string RinexNavNumber(double value) {
    // The width leaves one column for the sign: a mantissa of 14 characters and a four-character
    // exponent make 18. The only 'E' in a printed finite number is the exponent mark, so the loop
    // can replace it blindly.
    std::string text = Format("%19.12E", value);
    for (char& c : text)
        if (c == 'E') c = 'D';
    return text;
}

RinexTextBuilder& RinexTextBuilder::Line(const std::string& line) {
    lines_.push_back(line);
    return *this;
}

RinexTextBuilder& RinexTextBuilder::HeaderLine(const std::string& content, const std::string& label) {
    return Line(RinexHeaderLine(content, label));
}

std::string RinexTextBuilder::Text(bool crlf, bool finalNewline) const {
    std::string text;
    const char* end = crlf ? "\r\n" : "\n";
    for (size_t i = 0; i < lines_.size(); ++i) {
        text += lines_[i];
        // Only the last line depends on finalNewline; the others get their line end in either
        // case. Without lines the text stays empty.
        if (i + 1 < lines_.size() || finalNewline) text += end;
    }
    return text;
}

// The number of types is kept because Epoch() needs it to lay out the observation lines of a
// satellite.
ObsFixture::ObsFixture(const std::vector<std::string>& types, char system, const std::string& markerName)
    : typeCount_(static_cast<int>(types.size())) {
    header_.Line(VersionLine("     2.10", 'O', "BSERVATION DATA", system));
    header_.HeaderLine("TRANZOLIB 1.0       AGENCY              17 - DEC - 26 03:20", "PGM / RUN BY / DATE");
    header_.HeaderLine("fixture", "COMMENT");
    header_.HeaderLine(markerName, "MARKER NAME");
    header_.HeaderLine("MN01", "MARKER NUMBER");
    header_.HeaderLine("OBSERVER            AGENCY OBSERVING", "OBSERVER / AGENCY");
    header_.HeaderLine("RCV123              BRAVONT X5          1.20      24", "REC # / TYPE / VERS");
    header_.HeaderLine("ANT77               CHOKE RING", "ANT # / TYPE");
    header_.HeaderLine("  4027894.0060   307045.6000  4919474.9100", "APPROX POSITION XYZ");
    header_.HeaderLine("        1.5000        0.0000        0.0000", "ANTENNA: DELTA H/E/N");
    header_.HeaderLine("     1     1", "WAVELENGTH FACT L1/2");
    TypeListLines(header_, types);
    header_.HeaderLine("    30.0000", "INTERVAL");
    // This time is fixed and does not follow the epochs added later, so a test that needs both to
    // agree must use 2026-12-17 03:20 for its first epoch.
    header_.HeaderLine("  2026    12    17     3    20    0.0000000     GPS", "TIME OF FIRST OBS");
    header_.HeaderLine("", "END OF HEADER");
}

ObsFixture& ObsFixture::Epoch(int year2, int month, int day, int hour, int minute, double seconds,
                              int flag, const std::vector<FixtureSatellite>& satellites,
                              double clockOffset, bool withClock) {
    // Date, one-digit flag and count take 26 + 3 + 3 = 32 columns, which is also the blank indent
    // of the continuation lines.
    std::string line = EpochTime(year2, month, day, hour, minute, seconds) + FormatInt("  %d", flag) +
                       FormatInt("%3d", static_cast<int>(satellites.size()));
    for (size_t i = 0; i < satellites.size(); ++i) {
        // Twelve satellites of three columns fill columns 33-68. With 13 satellites the first line
        // is written at i == 12, carrying the clock offset from column 69, and the second holds 32
        // blanks and one satellite. Later breaks, at 24 and so on, get no clock.
        if (i > 0 && i % 12 == 0) {
            if (i == 12 && withClock) line = Padded(line, 68) + Format("%12.9f", clockOffset);
            body_.Line(line);
            line = std::string(32, ' ');
        }
        line += Padded(satellites[i].id, 3);
    }
    // Up to twelve satellites never reach the break in the loop, so their clock offset is added
    // here. With more, `line` is now a continuation line, where the clock does not belong.
    if (withClock && satellites.size() <= 12) line = Padded(line, 68) + Format("%12.9f", clockOffset);
    body_.Line(line);
    for (const FixtureSatellite& s : satellites) {
        std::string obsLine;
        for (int t = 0; t < typeCount_; ++t) {
            // An observation takes 16 columns, so five fill 80. Seven types give lines of five and
            // two; exactly five give one line, because the break comes only before a sixth.
            if (t > 0 && t % 5 == 0) {
                body_.Line(obsLine);
                obsLine.clear();
            }
            // A satellite may list fewer observations than the header has types: the rest become
            // NaN and print as blank fields. Surplus observations are dropped.
            FixtureObs o = t < static_cast<int>(s.obs.size()) ? s.obs[t] : FixtureObs{NAN};
            obsLine += std::isnan(o.value) ? std::string(14, ' ') : Format("%14.3f", o.value);
            obsLine += o.lli;
            obsLine += o.strength;
        }
        body_.Line(obsLine);
    }
    return *this;
}

ObsFixture& ObsFixture::Event(int flag, const std::vector<std::string>& lines, int year2, int month,
                              int day, int hour, int minute, double seconds) {
    // Flag 4 without a year leaves the date blank, in the same 26 columns. Other flags print the
    // date arguments even when they are all zero.
    std::string line = flag == 4 && year2 == 0 ? std::string(26, ' ')
                                               : EpochTime(year2, month, day, hour, minute, seconds);
    // The count is taken from the lines that follow, so the two agree. The lines go out as given,
    // without padding.
    body_.Line(line + FormatInt("  %d", flag) + FormatInt("%3d", static_cast<int>(lines.size())));
    for (const std::string& l : lines) body_.Line(l);
    return *this;
}

std::string ObsFixture::Text(bool crlf, bool finalNewline) const {
    // Works on a copy, so the fixture stays unchanged and can be extended and printed again.
    RinexTextBuilder all = header_;
    for (const std::string& line : body_.Lines()) all.Line(line);
    return all.Text(crlf, finalNewline);
}

RinexTextBuilder GpsNavFixture(const std::vector<FixtureGpsRecord>& records, bool withIon) {
    RinexTextBuilder b;
    b.Line(VersionLine("     2.10", 'N', "AVIGATION DATA", ' '));
    b.HeaderLine("           TRANZOLIBAGENCY              17 - DEC - 26 03:20", "PGM / RUN BY / DATE");
    b.HeaderLine("fixture", "COMMENT");
    // The flag covers the whole block, so without it the leap seconds and the UTC line are left
    // out too.
    if (withIon) {
        // Columns 3-14, 15-26, 27-38, 39-50; A0 4-22, A1 23-41, T 42-50, W 51-59.
        b.HeaderLine("  " + Right(".1118D-07", 12) + Right(".7451D-08", 12) + Right("-.5960D-07", 12) +
                         Right("-.5960D-07", 12), "ION ALPHA");
        b.HeaderLine("  " + Right(".9011D+05", 12) + Right(".1638D+05", 12) + Right("-.1966D+06", 12) +
                         Right("-.6554D+05", 12), "ION BETA");
        b.HeaderLine("   " + Right(".186264514923D-08", 19) + Right(".124344978758D-13", 19) +
                         Right("503808", 9) + Right("2399", 9), "DELTA-UTC: A0,A1,T,W");
        b.HeaderLine("    18", "LEAP SECONDS");
    }
    b.HeaderLine("", "END OF HEADER");
    for (const FixtureGpsRecord& r : records) {
        b.Line(NavFirstLine(r.prn, r.year2, r.month, r.day, r.hour, r.minute, r.second, r.values));
        // The first line used values 0-2. These six lines take 3-26 in fours: k = 0 starts at 3
        // and k = 5 at 23.
        for (int k = 0; k < 6; ++k) b.Line(NavOrbitLine(r.values + 3 + 4 * k, 4));
        // The last line holds value 27 alone. Its blank form has the same 22 columns, three of
        // indent and 19 of number.
        b.Line(r.blankTransmissionTime ? std::string(22, ' ') : NavOrbitLine(r.values + 27, 1));
    }
    return b;
}

RinexTextBuilder GlonassNavFixture(const std::vector<FixtureGlonassRecord>& records) {
    RinexTextBuilder b;
    b.Line(VersionLine("     2.01", 'G', "LONASS NAV DATA", ' '));
    b.HeaderLine("           TRANZOLIBAGENCY              17 - DEC - 26 03:20", "PGM / RUN BY / DATE");
    b.HeaderLine("  2026    12    17    0.123456789012D-07", "CORR TO SYSTEM TIME");
    b.HeaderLine("    18", "LEAP SECONDS");
    b.HeaderLine("", "END OF HEADER");
    for (const FixtureGlonassRecord& r : records) {
        b.Line(NavFirstLine(r.slot, r.year2, r.month, r.day, r.hour, r.minute, r.second, r.values));
        // Values 3-14 follow in three lines of four, which together with the first line uses up
        // all 15.
        for (int k = 0; k < 3; ++k) b.Line(NavOrbitLine(r.values + 3 + 4 * k, 4));
    }
    return b;
}

RinexTextBuilder MetFixture(const std::vector<std::string>& types, const std::vector<FixtureMetRecord>& records,
                            const std::vector<std::string>& extraHeaderLines) {
    RinexTextBuilder b;
    b.Line(VersionLine("     2", 'M', "ETEOROLOGICAL DATA", ' '));
    b.HeaderLine("           TRANZOLIBAGENCY              17 - DEC - 26 03:20", "PGM / RUN BY / DATE");
    b.HeaderLine("fixture", "COMMENT");
    b.HeaderLine("STATION", "MARKER NAME");
    TypeListLines(b, types);
    // These lines are added as they are, so the caller must bring complete header lines, such as
    // those from MetSensorModelLine.
    for (const std::string& line : extraHeaderLines) b.Line(line);
    b.HeaderLine("", "END OF HEADER");
    for (const FixtureMetRecord& r : records) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, " %02d%3d%3d%3d%3d%3d", r.year2, r.month, r.day, r.hour,
                      r.minute, r.second);
        std::string line = buffer;
        for (size_t i = 0; i < r.values.size(); ++i) {
            // The epoch takes 18 columns and leaves room for eight values of seven; a continuation
            // line has four blanks and room for ten. Breaks therefore fall at 8, 18 and 28, and 20
            // values make lines of 8, 10 and 2.
            if (i == 8 || (i > 8 && (i - 8) % 10 == 0)) {
                b.Line(line);
                line = "    ";
            }
            line += Format("%7.1f", r.values[i]);
        }
        b.Line(line);
    }
    return b;
}

std::string MetSensorModelLine(const std::string& model, const std::string& type, double accuracy,
                               const std::string& obsType) {
    char buffer[128];
    // The empty strings print as runs of 6 and 4 blanks. The widths 20 + 20 + 6 + 7 + 4 + 2 + 1
    // add up to the 60 content columns.
    std::snprintf(buffer, sizeof buffer, "%-20.20s%-20.20s%6s%7.1f%4s%-2.2s ", model.c_str(), type.c_str(), "",
                  accuracy, "", obsType.c_str());
    return RinexHeaderLine(buffer, "SENSOR MOD/TYPE/ACC");
}

std::string MetSensorPositionLine(double x, double y, double z, double h, const std::string& obsType) {
    char buffer[128];
    // Four coordinates of 14 columns, a blank, the type and a blank again give 60 columns.
    std::snprintf(buffer, sizeof buffer, "%14.4f%14.4f%14.4f%14.4f %-2.2s ", x, y, z, h, obsType.c_str());
    return RinexHeaderLine(buffer, "SENSOR POS XYZ/H");
}
