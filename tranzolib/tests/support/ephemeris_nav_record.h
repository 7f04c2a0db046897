#pragma once
// An E-File GPS ephemeris as a record of a RINEX navigation fixture, so that
// a navigation file carries the same orbits as an E-File of a test sky.
#include "efile_format.h"
#include "rinex_fixture.h"

// `record` of GPS satellite `prn` with its angles in radians and its epoch
// the clock reference time as a date.
FixtureGpsRecord GpsNavRecord(int prn, const EFileGpsRecord& record);
