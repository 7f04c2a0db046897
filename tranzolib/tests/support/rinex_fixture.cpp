#include "rinex_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {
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

std::string Padded(const std::string& text, size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

std::string Right(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Type lists: count in columns 1-6, codes in columns 11-12, 17-18, ... nine
// per line, continuation lines without the count.
void TypeListLines(RinexTextBuilder& b, const std::vector<std::string>& types) {
    for (size_t first = 0; first == 0 || first < types.size(); first += 9) {
        std::string content = first == 0 ? FormatInt("%6d", static_cast<int>(types.size())) : "      ";
        for (size_t i = first; i < types.size() && i < first + 9; ++i) content += "    " + Padded(types[i], 2);
        b.HeaderLine(content, "# / TYPES OF OBSERV");
    }
}

std::string EpochLineStart(int year2, int month, int day, int hour, int minute, double seconds, int flag,
                           int count);

std::string EpochTime(int year2, int month, int day, int hour, int minute, double seconds) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, " %02d%3d%3d%3d%3d%11.7f", year2, month, day, hour, minute, seconds);
    return buffer;
}

// Columns 1-32 of an epoch line; an event without a date (flag 4) leaves the
// date and time blank.
std::string EpochLineStart(int year2, int month, int day, int hour, int minute, double seconds, int flag,
                           int count) {
    std::string time = flag == 4 && year2 == 0 ? std::string(26, ' ')
                                               : EpochTime(year2, month, day, hour, minute, seconds);
    return time + FormatInt("  %d", flag) + FormatInt("%3d", count);
}

// Text difference of `now` against `before`: blank where unchanged, '&'
// where a character became blank, else the new character; trailing blanks
// dropped.
std::string TextDifference(const std::string& before, const std::string& now) {
    std::string diff;
    for (size_t i = 0; i < std::max(before.size(), now.size()); ++i) {
        char a = i < before.size() ? before[i] : ' ';
        char b = i < now.size() ? now[i] : ' ';
        diff += a == b ? ' ' : (b == ' ' ? '&' : b);
    }
    diff.erase(diff.find_last_not_of(' ') + 1);
    return diff;
}

// First line of a navigation record: number, epoch and three D19.12 values.
std::string NavFirstLine(int number, int year2, int month, int day, int hour, int minute,
                         double second, const double* values) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%2d %02d%3d%3d%3d%3d%5.1f", number, year2, month, day, hour,
                  minute, second);
    std::string line = buffer;
    for (int i = 0; i < 3; ++i) line += RinexNavNumber(values[i]);
    return line;
}

std::string NavOrbitLine(const double* values, int count) {
    std::string line = "   ";
    for (int i = 0; i < count; ++i) line += RinexNavNumber(values[i]);
    return line;
}

std::string VersionLine(const char* version, char type, const char* text, char system) {
    std::string content = Padded(version, 20) + type + Padded(text, 19) + system;
    return RinexHeaderLine(content, "RINEX VERSION / TYPE");
}
}  // namespace

std::string RinexHeaderLine(const std::string& content, const std::string& label) {
    return Padded(content, 60) + Padded(label, 20);
}

std::string RinexNavNumber(double value) {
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
        if (i + 1 < lines_.size() || finalNewline) text += end;
    }
    return text;
}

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
    header_.HeaderLine("  2026    12    17     3    20    0.0000000     GPS", "TIME OF FIRST OBS");
    header_.HeaderLine("", "END OF HEADER");
}

ObsFixture& ObsFixture::Epoch(int year2, int month, int day, int hour, int minute, double seconds,
                              int flag, const std::vector<FixtureSatellite>& satellites,
                              double clockOffset, bool withClock) {
    std::string line = EpochLineStart(year2, month, day, hour, minute, seconds, flag,
                                      static_cast<int>(satellites.size()));
    for (size_t i = 0; i < satellites.size(); ++i) {
        if (i > 0 && i % 12 == 0) {
            if (i == 12 && withClock) line = Padded(line, 68) + Format("%12.9f", clockOffset);
            body_.Line(line);
            line = std::string(32, ' ');
        }
        line += Padded(satellites[i].id, 3);
    }
    if (withClock && satellites.size() <= 12) line = Padded(line, 68) + Format("%12.9f", clockOffset);
    body_.Line(line);
    for (const FixtureSatellite& s : satellites) {
        std::string obsLine;
        for (int t = 0; t < typeCount_; ++t) {
            if (t > 0 && t % 5 == 0) {
                body_.Line(obsLine);
                obsLine.clear();
            }
            FixtureObs o = t < static_cast<int>(s.obs.size()) ? s.obs[t] : FixtureObs{NAN};
            // A missing value has no indicators either.
            if (std::isnan(o.value)) obsLine += std::string(16, ' ');
            else obsLine += Format("%14.3f", o.value) + o.lli + o.strength;
        }
        body_.Line(obsLine);
    }
    return *this;
}

ObsFixture& ObsFixture::Event(int flag, const std::vector<std::string>& lines, int year2, int month,
                              int day, int hour, int minute, double seconds) {
    body_.Line(EpochLineStart(year2, month, day, hour, minute, seconds, flag, static_cast<int>(lines.size())));
    for (const std::string& l : lines) body_.Line(l);
    return *this;
}

std::string ObsFixture::Text(bool crlf, bool finalNewline) const {
    RinexTextBuilder all = header_;
    for (const std::string& line : body_.Lines()) all.Line(line);
    return all.Text(crlf, finalNewline);
}

RinexTextBuilder GpsNavFixture(const std::vector<FixtureGpsRecord>& records, bool withIon) {
    RinexTextBuilder b;
    b.Line(VersionLine("     2.10", 'N', "AVIGATION DATA", ' '));
    b.HeaderLine("           TRANZOLIBAGENCY              17 - DEC - 26 03:20", "PGM / RUN BY / DATE");
    b.HeaderLine("fixture", "COMMENT");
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
        for (int k = 0; k < 6; ++k) b.Line(NavOrbitLine(r.values + 3 + 4 * k, 4));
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
    for (const std::string& line : extraHeaderLines) b.Line(line);
    b.HeaderLine("", "END OF HEADER");
    for (const FixtureMetRecord& r : records) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, " %02d%3d%3d%3d%3d%3d", r.year2, r.month, r.day, r.hour,
                      r.minute, r.second);
        std::string line = buffer;
        for (size_t i = 0; i < r.values.size(); ++i) {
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
    std::snprintf(buffer, sizeof buffer, "%-20.20s%-20.20s%6s%7.1f%4s%-2.2s ", model.c_str(), type.c_str(), "",
                  accuracy, "", obsType.c_str());
    return RinexHeaderLine(buffer, "SENSOR MOD/TYPE/ACC");
}

std::string MetSensorPositionLine(double x, double y, double z, double h, const std::string& obsType) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%14.4f%14.4f%14.4f%14.4f %-2.2s ", x, y, z, h, obsType.c_str());
    return RinexHeaderLine(buffer, "SENSOR POS XYZ/H");
}

CompactObsFixture::CompactObsFixture(const std::vector<std::string>& types, char system,
                                     const std::string& markerName, int order)
    : typeCount_(static_cast<int>(types.size())), order_(order) {
    header_.HeaderLine("1.0                 COMPACT RINEX FORMAT", "CRINEX VERS   / TYPE");
    header_.HeaderLine("RNX2CRX ver.4.0                         17-Dec-26 03:20", "CRINEX PROG / DATE");
    ObsFixture plain(types, system, markerName);
    for (const std::string& line : plain.Header().Lines()) header_.Line(line);
}

std::string CompactObsFixture::EncodeValue(Arc& arc, long long value) const {
    std::vector<long long>& h = arc.history;
    if (h.empty()) {
        h.push_back(value);
        return std::to_string(order_) + "&" + std::to_string(value);
    }
    h.push_back(value);
    if (static_cast<int>(h.size()) > order_ + 1) h.erase(h.begin());
    // k-th backward difference of the last k + 1 values, k = values before this one (at most order).
    int k = static_cast<int>(h.size()) - 1;
    long long d = 0, binomial = 1;
    for (int i = 0; i <= k; ++i) {
        d += (i % 2 ? -1 : 1) * binomial * h[h.size() - 1 - i];
        binomial = binomial * (k - i) / (i + 1);
    }
    return std::to_string(d);
}

void CompactObsFixture::AddEpochLine(const std::string& plainLine) {
    if (lastEpochLine_.empty()) body_.Line("&" + plainLine.substr(1));
    else body_.Line(TextDifference(lastEpochLine_, plainLine));
    lastEpochLine_ = plainLine;
}

CompactObsFixture& CompactObsFixture::Epoch(int year2, int month, int day, int hour, int minute, double seconds,
                                            int flag, const std::vector<FixtureSatellite>& satellites,
                                            double clockOffset, bool withClock) {
    std::string line = EpochLineStart(year2, month, day, hour, minute, seconds, flag,
                                      static_cast<int>(satellites.size()));
    std::vector<std::string> now;
    for (const FixtureSatellite& s : satellites) {
        line += Padded(s.id, 3);
        now.push_back(s.id);
    }
    AddEpochLine(line);
    if (withClock) {
        body_.Line(EncodeValue(clock_, std::llround(clockOffset * 1e9)));
    } else {
        clock_.history.clear();
        body_.Line("");
    }
    // Satellites absent from this epoch lose their flags; those absent from
    // the previous one start new arcs.
    for (size_t i = 0; i < ids_.size(); ++i) {
        if (std::find(now.begin(), now.end(), ids_[i]) == now.end()) flags_[i] = std::string(2 * typeCount_, ' ');
        if (std::find(previous_.begin(), previous_.end(), ids_[i]) == previous_.end())
            arcs_[i].assign(typeCount_, Arc{});
    }
    for (const FixtureSatellite& s : satellites) {
        size_t at = std::find(ids_.begin(), ids_.end(), s.id) - ids_.begin();
        if (at == ids_.size()) {
            ids_.push_back(s.id);
            arcs_.emplace_back(typeCount_);
            flags_.push_back(std::string(2 * typeCount_, ' '));
        }
        std::string data, flags(2 * typeCount_, ' ');
        for (int t = 0; t < typeCount_; ++t) {
            FixtureObs o = t < static_cast<int>(s.obs.size()) ? s.obs[t] : FixtureObs{NAN};
            if (t > 0) data += ' ';
            if (std::isnan(o.value)) {
                arcs_[at][t].history.clear();
                flags_[at][2 * t] = flags_[at][2 * t + 1] = ' ';
                continue;
            }
            data += EncodeValue(arcs_[at][t], std::llround(o.value * 1000.0));
            flags[2 * t] = o.lli;
            flags[2 * t + 1] = o.strength;
        }
        std::string flagDiff = TextDifference(flags_[at], flags);
        flags_[at] = flags;
        if (!flagDiff.empty()) data += " " + flagDiff;
        data.erase(data.find_last_not_of(' ') + 1);
        body_.Line(data);
    }
    previous_ = now;
    return *this;
}

CompactObsFixture& CompactObsFixture::Event(int flag, const std::vector<std::string>& lines, int year2, int month,
                                            int day, int hour, int minute, double seconds) {
    AddEpochLine(EpochLineStart(year2, month, day, hour, minute, seconds, flag, static_cast<int>(lines.size())));
    for (const std::string& l : lines) body_.Line(l);
    for (std::string& f : flags_) f.assign(2 * typeCount_, ' ');
    return *this;
}

std::string CompactObsFixture::Text(bool crlf, bool finalNewline) const {
    RinexTextBuilder all = header_;
    for (const std::string& line : body_.Lines()) all.Line(line);
    return all.Text(crlf, finalNewline);
}
