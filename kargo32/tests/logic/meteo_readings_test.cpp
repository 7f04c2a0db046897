// The session weather readings: the psychrometric formulas, the units they
// are shown in and the signed-byte and float fields they are stored in.
#include "meteo_readings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "psychrometry.h"

namespace {
// An entry with recognisable bytes everywhere, weather readings on both sides.
FileEntry EntryWith(double dry, double humidity, float pressure) {
    FileEntry entry;
    // Every byte starts as 0x5A, so the wet bytes, which this helper does not set, hold 90. A
    // result of 90 shows that a stored wet bulb was read, and a whole-entry memcmp shows a write
    // to a field that should have been left alone.
    std::memset(&entry, 0x5A, sizeof entry);
    // The casts drop the fraction. A double that does not truncate into -128 to 127 would be
    // undefined behaviour here, so callers must pass readings that fit a signed byte.
    entry.dryTemperatureBefore = entry.dryTemperatureAfter = static_cast<int8_t>(dry);
    entry.humidityBefore = entry.humidityAfter = static_cast<int8_t>(humidity);
    entry.pressureBefore = entry.pressureAfter = pressure;
    return entry;
}

// Both sides get the same values, and a test then changes single fields. Mind the argument order:
// pressure comes first here, while EntryWith takes it last.
MeteoReadings Readings(double pressure, double dry, double wet, double humidity) {
    MeteoReadings r;
    for (MeteoField f : {MeteoField::PressureBefore, MeteoField::PressureAfter}) r[f] = pressure;
    for (MeteoField f : {MeteoField::DryBefore, MeteoField::DryAfter}) r[f] = dry;
    for (MeteoField f : {MeteoField::WetBefore, MeteoField::WetAfter}) r[f] = wet;
    for (MeteoField f : {MeteoField::HumidityBefore, MeteoField::HumidityAfter}) r[f] = humidity;
    return r;
}

// Widens the byte back to double so that storage results fit the same Case table as the formula
// results.
double StoredAsByte(double value) { return ToSignedByte(value); }
}  // namespace

TEST(MeteoReadings, WorkedExamplesOfTheFormulasUnitsAndStorage) {
    const MeteoUnits fahrenheit{kFahrenheit, kMillibar};
    const MeteoUnits inchOfMercury{kCelsius, kInchOfMercury};
    // The readings mix units on purpose: the 50 makes sense as degrees Fahrenheit and the 29.92 as
    // inches of mercury. Each conversion below changes one unit, and the table then reads just the
    // field that was typed in that unit.
    MeteoReadings shown = Readings(1013, 20, 0, 50);
    shown[MeteoField::DryBefore] = 50;            // typed in degrees Fahrenheit
    shown[MeteoField::PressureBefore] = 29.92;    // typed in inch of mercury
    // The dry 50 F becomes (50 - 32) / 1.8 = 10 C, a whole number that the later truncation to a
    // byte has to leave at 10.
    const MeteoReadings fromFahrenheit = InStorageUnits(shown, fahrenheit);
    const MeteoReadings fromInches = InStorageUnits(shown, inchOfMercury);
    struct Case {
        const char* what;
        double actual;
        double expected;
        double tolerance;
    };
    // A tolerance of 0 asks for the exact value. The 1e-9 of the first row is tight enough to tell
    // the second Newton step from a third, which lies about 3.7e-6 lower. Humidity 50 comes back
    // as 50.254, so the two formulas are not exact inverses. The optional results are dereferenced
    // while the table is built, so those rows need inputs that have a wet bulb.
    const Case cases[] = {
        // The second Newton step, 13.80907371311514, ends the steps: a third
        // would give 13.80906997757290.
        {"wet bulb of dry 20, humidity 50, 1013 mbar", *WetBulbFromHumidity(1013, 20, 50), 13.80907371311514, 1e-9},
        {"humidity back from that wet bulb", HumidityFromWetBulb(20, 13.80907371311514, 1013), 50.254, 0.0005},
        {"humidity back from a shown 13.809", HumidityFromWetBulb(20, 13.809, 1013), 50.254, 0.0005},
        {"wet bulb of humidity 0", *WetBulbFromHumidity(1013, 20, 0), 0, 0},
        {"wet bulb of humidity below 0", *WetBulbFromHumidity(1013, 20, -3), 0, 0},
        {"20 C shown in F", InDisplayUnits(Readings(1013, 20, 0, 50), fahrenheit)[MeteoField::DryAfter], 68, 1e-12},
        {"50 F stored", StoredAsByte(fromFahrenheit[MeteoField::DryBefore]), 10, 0},
        {"1013.25 mbar shown in inHg", MillibarToInchOfMercury(1013.25), 29.921, 0.0005},
        {"29.92 inHg in mbar", fromInches[MeteoField::PressureBefore], 1013.207, 0.0005},
        {"29.92 inHg stored as a float", static_cast<float>(fromInches[MeteoField::PressureBefore]), 1013.2073364257812, 0},
        {"humidity 49.7 stored", StoredAsByte(49.7), 49, 0},
        {"wet -2.9 stored", StoredAsByte(-2.9), -2, 0},
        {"-128.9 stored", StoredAsByte(-128.9), -128, 0},
        {"127.9 stored", StoredAsByte(127.9), 127, 0},
        // Saturation over water: the boiling point's pressure exactly; 20 C
        // within 0.1 % of the published 23.39 mbar.
        {"saturation at 100 C", SaturationVapourPressure(100), 1013.246, 1e-9},
        {"saturation at 20 C", SaturationVapourPressure(20), 23.39, 0.025},
        // The psychrometer coefficient: over water from a dry 0 C on, over
        // ice below; no result below 0.01 and no upper bound.
        {"humidity at dry 0, wet -1", HumidityFromWetBulb(0, -1, 1013), 82.2952, 0.0005},
        {"humidity at dry -5, wet -6", HumidityFromWetBulb(-5, -6, 1013), 79.0306, 0.0005},
        {"humidity of a very dry wet bulb", HumidityFromWetBulb(20, -20, 1013), 0.01, 0},
        {"humidity of a wet bulb above the dry", HumidityFromWetBulb(20, 25, 1013), 149.4417, 0.0005},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, c.tolerance) << c.what;
}

TEST(MeteoReadings, UnitsConvertBackToTheValuesStored) {
    // Fractions and temperatures below zero make lost precision visible: -12.5 C must show as 9.5
    // F and come back as -12.5. The conversions therefore have to work in doubles, with truncation
    // left to the storing step.
    const MeteoReadings stored = Readings(1013.25, -12.5, -14, 80);
    for (int t : {kCelsius, kFahrenheit}) {
        for (int p : {kMillibar, kInchOfMercury}) {
            const MeteoUnits units{t, p};
            const MeteoReadings back = InStorageUnits(InDisplayUnits(stored, units), units);
            for (size_t i = 0; i < kMeteoFieldCount; ++i) EXPECT_NEAR(back.values[i], stored.values[i], 1e-9) << t << p << i;
        }
    }
    // Humidity is percent in every unit.
    EXPECT_EQ(InDisplayUnits(stored, MeteoUnits{kFahrenheit, kInchOfMercury})[MeteoField::HumidityBefore], 80);
    // The literal is split because a hex escape takes in every hex digit that follows it: written
    // as one piece, the C, and the F in the next check, would become part of the character code.
    // The degree sign is the single byte 0xB0, not its UTF-8 form.
    EXPECT_STREQ(TemperatureUnitLabel(kCelsius), "\xB0" "C");
    EXPECT_STREQ(TemperatureUnitLabel(kFahrenheit), "\xB0" "F");
    EXPECT_STREQ(PressureUnitLabel(kMillibar), "mb");
    EXPECT_STREQ(PressureUnitLabel(kInchOfMercury), "\"Hg");
}

// Dry temperature, pressure and humidity act as inputs whose change works out the wet bulb again,
// while a changed wet bulb works out the humidity. The other side of the session must keep its
// values bit for bit.
TEST(MeteoReadings, AChangedReadingRecomputesItsOwnSideOnly) {
    struct Case {
        MeteoField changed;
        MeteoField recomputed;
        double expected;
    };
    const Case cases[] = {
        {MeteoField::DryBefore, MeteoField::WetBefore, 13.809},
        {MeteoField::PressureBefore, MeteoField::WetBefore, 13.809},
        {MeteoField::HumidityBefore, MeteoField::WetBefore, 13.809},
        {MeteoField::DryAfter, MeteoField::WetAfter, 13.809},
        {MeteoField::PressureAfter, MeteoField::WetAfter, 13.809},
        {MeteoField::HumidityAfter, MeteoField::WetAfter, 13.809},
        {MeteoField::WetBefore, MeteoField::HumidityBefore, 48.048},
        {MeteoField::WetAfter, MeteoField::HumidityAfter, 48.048},
    };
    for (const Case& c : cases) {
        // Wet 13.5 and humidity 50 disagree: each recomputation shows.
        MeteoReadings r = Readings(1013, 20, 13.5, 50);
        // The copy is taken after the readings are built and before the call, so that the loop can
        // compare the untouched fields exactly.
        const MeteoReadings before = r;
        ASSERT_TRUE(RecomputeAfterChange(r, c.changed)) << static_cast<int>(c.changed);
        for (size_t i = 0; i < kMeteoFieldCount; ++i) {
            const MeteoField f = static_cast<MeteoField>(i);
            if (f == c.recomputed) {
                // The tolerance is far smaller than the change expected: the wet bulb moves from
                // 13.5 to 13.809 and the humidity from 50 to 48.048, so a field left as it was
                // would fail.
                EXPECT_NEAR(r[f], c.expected, 0.005) << static_cast<int>(c.changed);
            } else {
                EXPECT_EQ(r[f], before[f]) << static_cast<int>(c.changed) << " touched " << i;
            }
        }
    }
}

TEST(MeteoReadings, NoWetBulbFromAPressureOfZeroOrLessAndTheStepsAlwaysEnd) {
    EXPECT_FALSE(WetBulbFromHumidity(0, 20, 50).has_value());
    EXPECT_FALSE(WetBulbFromHumidity(-5, 20, 50).has_value());
    // NaN compares false with everything, so a plain test for a pressure of zero or less would let
    // it through. The formula has to refuse whatever is not greater than zero.
    EXPECT_FALSE(WetBulbFromHumidity(std::numeric_limits<double>::quiet_NaN(), 20, 50).has_value());
    // Without humidity there is nothing to iterate, whatever the pressure.
    EXPECT_EQ(WetBulbFromHumidity(0, 20, 0), 0.0);
    // Readings far outside what the fields hold end too, with no value or a
    // finite one.
    for (double dry : {-273.15, -300.0, 1000.0, 1e6}) {
        for (double humidity : {1e-300, 0.5, 100.0, 1e6}) {
            // Two things are checked here: the call returns at all, so the iteration must end even
            // where it does not converge, and a value it does return is neither infinite nor NaN.
            const std::optional<double> wet = WetBulbFromHumidity(1013, dry, humidity);
            if (wet) {
                EXPECT_TRUE(std::isfinite(*wet)) << dry << " " << humidity;
            }
        }
    }
    // Both directions are covered: pressure and dry temperature lead to the wet bulb, and the wet
    // temperature leads to the humidity. Each must refuse the pressure of -1 and leave the
    // readings as they were, so a caller can carry on with the old values.
    for (MeteoField changed : {MeteoField::PressureBefore, MeteoField::DryBefore, MeteoField::WetBefore}) {
        MeteoReadings r = Readings(1013, 20, 13.8, 50);
        r[MeteoField::PressureBefore] = -1;
        const MeteoReadings before = r;
        EXPECT_FALSE(RecomputeAfterChange(r, changed)) << static_cast<int>(changed);
        EXPECT_EQ(r.values, before.values);
    }
    // A dry temperature near absolute zero has no saturation pressure left.
    MeteoReadings absurd = Readings(1013, -273, 13.8, 50);
    const MeteoReadings before = absurd;
    // The pressure of 1013 is usable here, so the refusal has to come from the temperature:
    // relative humidity is a share of the saturation pressure at the dry temperature.
    EXPECT_FALSE(RecomputeAfterChange(absurd, MeteoField::WetAfter));
    EXPECT_EQ(absurd.values, before.values);
}

TEST(MeteoReadings, ReadFromTheEntryWithBothWetBulbsWorkedOut) {
    FileEntry entry = EntryWith(20, 50, 1013);
    entry.wetTemperatureBefore = 99;  // never read
    entry.humidityAfter = 0;
    // The bytes and the float are taken over as they stand, and the wet bulb of each side is
    // worked out from the other three readings. The sides differ here because the humidity after
    // was set to 0.
    MeteoReadings r = MeteoReadingsOf(entry);
    EXPECT_NEAR(r[MeteoField::WetBefore], 13.809, 0.0005);
    EXPECT_EQ(r[MeteoField::WetAfter], 0);  // no humidity
    EXPECT_EQ(r[MeteoField::PressureBefore], 1013);
    EXPECT_EQ(r[MeteoField::DryAfter], 20);
    EXPECT_EQ(r[MeteoField::HumidityBefore], 50);
    // A session recorded without weather readings, and one without pressure.
    EXPECT_EQ(MeteoReadingsOf(EntryWith(0, 0, 0)).values, MeteoReadings{}.values);
    // A pressure of 0 has no wet bulb, and the reading then becomes 0. The stored wet byte is 90
    // here, so it has not been used as a fallback.
    EXPECT_EQ(MeteoReadingsOf(EntryWith(20, 50, 0))[MeteoField::WetBefore], 0);
}

TEST(MeteoReadings, StoresTruncatedBytesAndFloatsAndNothingElse) {
    FileEntry entry = EntryWith(20, 50, 1013);
    const FileEntry original = entry;
    // Stored unchanged, the readings replace the wet bytes by the truncated
    // wet bulb.
    ASSERT_TRUE(StoreMeteoReadings(MeteoReadingsOf(entry), entry));
    // The byte was 90 before the store. The wet bulb worked out from 20, 50 and 1013 is 13.809,
    // and truncation makes it 13.
    EXPECT_EQ(entry.wetTemperatureBefore, 13);
    EXPECT_EQ(entry.wetTemperatureAfter, 13);
    // The expected entry is the original with just the two wet bytes changed. The dry, humidity
    // and pressure fields were rewritten too, but with the values they already had, so the
    // whole-record comparison still holds.
    FileEntry expected = original;
    expected.wetTemperatureBefore = expected.wetTemperatureAfter = 13;
    EXPECT_EQ(std::memcmp(&entry, &expected, sizeof entry), 0) << "only the weather fields change";

    // Truncation goes towards zero, not down: -2.9 becomes -2 and -3.99 becomes -3. The 127.9 and
    // -128.9 set next lie outside -128 to 127 as doubles, yet are accepted because their truncated
    // values fit.
    MeteoReadings r = Readings(1013.207, -2.9, -3.99, 49.7);
    r[MeteoField::DryAfter] = 127.9;
    r[MeteoField::HumidityAfter] = -128.9;
    ASSERT_TRUE(StoreMeteoReadings(r, entry));
    EXPECT_EQ(entry.dryTemperatureBefore, -2);
    EXPECT_EQ(entry.wetTemperatureBefore, -3);
    EXPECT_EQ(entry.humidityBefore, 49);
    EXPECT_EQ(entry.dryTemperatureAfter, 127);
    EXPECT_EQ(entry.humidityAfter, -128);
    // 1013.207 has no exact binary form, so the float is compared with a float constant and within
    // a few units in the last place.
    EXPECT_FLOAT_EQ(entry.pressureBefore, 1013.207f);
}

TEST(MeteoReadings, RefusesWhatItsFieldCannotHoldInsteadOfWrapping) {
    struct Case {
        MeteoField field;
        double value;
        bool fits;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A byte field takes what lies strictly between -129 and 128, since the fraction is dropped
    // first. A pressure may be zero or negative, as the field is a float, but 1e39 is beyond the
    // largest float, about 3.4e38, and NaN fits neither kind of field.
    const Case cases[] = {
        {MeteoField::DryBefore, 127.99, true},   {MeteoField::DryBefore, 128, false},
        {MeteoField::WetAfter, -128.99, true},   {MeteoField::WetAfter, -129, false},
        {MeteoField::HumidityBefore, 200, false}, {MeteoField::HumidityAfter, nan, false},
        {MeteoField::PressureBefore, 0, true},   {MeteoField::PressureAfter, -3276.8, true},
        {MeteoField::PressureBefore, 1e39, false}, {MeteoField::PressureAfter, nan, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MeteoValueFits(c.field, c.value), c.fits) << static_cast<int>(c.field) << " " << c.value;
        FileEntry entry = EntryWith(20, 50, 1013);
        const FileEntry original = entry;
        // Starting from the entry's own readings leaves one field that can be at fault, so the
        // answer of StoreMeteoReadings must agree with that of MeteoValueFits for that field.
        MeteoReadings r = MeteoReadingsOf(entry);
        r[c.field] = c.value;
        EXPECT_EQ(StoreMeteoReadings(r, entry), c.fits);
        if (!c.fits) {
            // The check covers the fields that did fit as well. A partial store would already show
            // in the wet bytes, which hold 90 and would become 13, so every value must be tested
            // before the first one is written.
            EXPECT_EQ(std::memcmp(&entry, &original, sizeof entry), 0) << "nothing written";
        }
    }
}
