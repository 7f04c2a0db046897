/*
 * Lays out the RINEX record lines of one satellite for the six observation kinds. The kKinds table
 * describes each kind to the header writer, while the switch in FormatObsRecord places the values,
 * so both have to list the observations in the same order. Each value passes through Field, which
 * takes 16 columns whether or not the observation is present.
 */
#include "obs_record_format.h"

#include "observation_codes.h"

namespace {
// Observation sets of obsKind 1..6.
const ObsKindLayout kKinds[6] = {
    {1, 0, {"L1", "C1", "D1"}, 3, {0, 0, 0}},
    {1, 2, {"L1", "L2", "C1", "D1"}, 4, {0, 0, 0, 0}},
    {1, 1, {"L1", "L2", "C1", "P1", "P2", "D1", "D2"}, 7, {0, 2, 0, 1, 2, 0, 2}},
    {0, 0, {"C1"}, 1, {0}},
    {1, 0, {"L1", "C1", "P1", "D1"}, 4, {0, 0, 1, 0}},
    {1, 1, {"L1", "L2", "C1", "P2", "D1", "D2"}, 6, {0, 1, 0, 1, 0, 1}},
};

// Loss of lock (bit 7) -> '1'; block 0 ignores anti-spoofing.
char LliBlock0(uint8_t warning) { return (warning & 0x80) ? '1' : ' '; }

// Blocks 1 and 2: loss of lock '1', anti-spoofing (bit 5) '4', both '5'.
char LliBlock(uint8_t warning) {
    // 0x80 alone gives '1', 0x20 alone gives '4' and 0xA0, with both bits set, gives '5'; the
    // other bits play no part.
    const bool lost = (warning & 0x80) != 0, spoofed = (warning & 0x20) != 0;
    return lost && spoofed ? '5' : lost ? '1' : spoofed ? '4' : ' ';
}

char StrengthDigit(uint8_t snr) { return static_cast<char>('0' + SnrToStrength(snr)); }

// RINEX Doppler (Hz) of a block: the raw value has the opposite sign, in 0.0001 Hz.
double Doppler(const RawObsBlock& block) { return -double(block.doppler) * 0.0001; }

void Field(TextLine& line, double value, char lli, char strength) {
    char number[41];
    // A zero Doppler arrives as -0.0, which still equals 0 and is left blank. The two indicators
    // go blank with the number, so the fields after it keep their columns.
    if (value == 0 || !FormatFixed(value, 14, 3, number)) {
        line.Blanks(16);
        return;
    }
    line.Text(number, 14).Char(lli).Char(strength);
}
}  // namespace

const ObsKindLayout* ObsKindLayoutOf(int obsKind) {
    return obsKind >= 1 && obsKind <= 6 ? &kKinds[obsKind - 1] : nullptr;
}

int FormatObsRecord(int obsKind, const rawdata& satellite, const double codes[kMaxObsBlocks],
                    TextLine lines[2]) {
    const RawObsBlock* b = satellite.blocks;
    const char lli0 = LliBlock0(b[0].warning), s0 = StrengthDigit(b[0].snr);
    const char lli1 = LliBlock(b[1].warning), lli2 = LliBlock(b[2].warning);
    TextLine& l = lines[0];
    l.Clear();
    lines[1].Clear();
    // Five fields of 16 columns fill an 80-column line, so kinds 3 and 6, with seven and six
    // observations, continue on lines[1] from the sixth one.
    switch (obsKind) {
        case 1:
            Field(l, b[0].phase, lli0, s0);
            Field(l, codes[0], ' ', ' ');
            Field(l, Doppler(b[0]), ' ', ' ');
            return 1;
        case 2:  // block 1 holds L2 in half cycles; its indicator is block 0's
            Field(l, b[0].phase, lli0, s0);
            Field(l, b[1].phase / 2, lli0, StrengthDigit(b[1].snr));
            Field(l, codes[0], ' ', ' ');
            Field(l, Doppler(b[0]), ' ', ' ');
            return 1;
        case 3:
            Field(l, b[0].phase, lli0, s0);
            Field(l, b[2].phase, lli2, StrengthDigit(b[2].snr));
            Field(l, codes[0], ' ', ' ');
            // Block 1 supplies only P1 in this kind, while L2, P2 and D2 come from block 2;
            // countBlocks in kKinds follows the same split.
            Field(l, codes[1], lli1, ' ');
            Field(l, codes[2], lli2, ' ');
            Field(lines[1], Doppler(b[0]), ' ', ' ');
            Field(lines[1], Doppler(b[2]), ' ', ' ');
            return 2;
        case 4:
            Field(l, codes[0], ' ', ' ');
            return 1;
        case 5:
            Field(l, b[0].phase, lli0, s0);
            Field(l, codes[0], ' ', ' ');
            Field(l, codes[1], lli1, ' ');
            Field(l, Doppler(b[0]), ' ', ' ');
            return 1;
        case 6:
            Field(l, b[0].phase, lli0, s0);
            Field(l, b[1].phase, lli1, StrengthDigit(b[1].snr));
            Field(l, codes[0], ' ', ' ');
            Field(l, codes[1], lli1, ' ');
            Field(l, Doppler(b[0]), ' ', ' ');
            Field(lines[1], Doppler(b[1]), ' ', ' ');
            return 2;
        default:
            return 0;
    }
}
