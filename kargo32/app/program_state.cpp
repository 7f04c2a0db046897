/*
 * Gives number formatting usable defaults whose separator pointers aim at this object's own
 * buffers, hence no copying.
 */
#include "program_state.h"

ProgramState theProgramState;

ProgramState::ProgramState() {
    numberFormat.NumDigits = 0;
    numberFormat.LeadingZero = 1;
    numberFormat.Grouping = 3;
    numberFormat.lpDecimalSep = decimalSeparator;
    numberFormat.lpThousandSep = thousandSeparator;
    numberFormat.NegativeOrder = 1;
}
