/*
 * Converts an E-File GPS ephemeris into the 29 values of a RINEX navigation record: three clock
 * terms, six full orbit lines of four and two values of the seventh.
 */
#include "ephemeris_nav_record.h"

#include <algorithm>

#include "gps_time.h"

FixtureGpsRecord GpsNavRecord(int prn, const EFileGpsRecord& r) {
    const double pi = 3.141592653589793;  // E-File angles are semicircles
    FixtureGpsRecord nav{};
    nav.prn = prn;
    int year = 0;
    // The epoch comes from toc, not from the transmission time tow, which is stored among the
    // values.
    GpsToDate(r.week, r.toc, year, nav.month, nav.day, nav.hour, nav.minute, nav.second);
    nav.year2 = year % 100;
    // In the file's order: clock, orbit lines 1 to 7.
    const double values[29] = {r.af0,          r.af1,         r.af2,           double(r.iode),   r.crs,
                               r.deltaN * pi,  r.m0 * pi,     r.cuc,           r.e,              r.cus,
                               r.sqrtA,        double(r.toe), r.cic,           r.omega0 * pi,    r.cis,
                               r.i0 * pi,      r.crc,         r.omega * pi,    r.omegaDot * pi,  r.iDot * pi,
                               0.0,            double(r.week), 0.0,            double(r.accuracy), double(r.health),
                               r.tgd,          double(r.iodc), double(r.tow),  0.0};
    // Angles and their rates were multiplied by pi, so i0 0.305 became about 0.958 rad; the
    // harmonic corrections are copied unscaled.
    std::copy(values, values + 29, nav.values);
    return nav;
}
