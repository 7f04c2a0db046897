/*
 * Packs and unpacks the two DOS words by shifts and masks, with CalendarTime as the bridge to the
 * other time forms. Conversions to MJD and GPS time first unpack to a calendar time and then chain
 * the planner's own conversions.
 */
#include "dos_date_time.h"

namespace vezlo {

// Assembles the words by shifts, so the result does not depend on the machine's byte order.
DosDateTime DosFromBytes(const unsigned char bytes[4]) {
    DosDateTime dos;
    dos.time = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    dos.date = static_cast<uint16_t>(bytes[2] | (bytes[3] << 8));
    return dos;
}

void DosToBytes(const DosDateTime& dos, unsigned char bytes[4]) {
    bytes[0] = static_cast<unsigned char>(dos.time & 0xFF);
    bytes[1] = static_cast<unsigned char>(dos.time >> 8);
    bytes[2] = static_cast<unsigned char>(dos.date & 0xFF);
    bytes[3] = static_cast<unsigned char>(dos.date >> 8);
}

CalendarTime CalendarFromDos(const DosDateTime& dos) {
    int hour = (dos.time >> 11) & 0x1F;
    int minute = (dos.time >> 5) & 0x3F;
    int second = 2 * (dos.time & 0x1F);
    int day = dos.date & 0x1F;
    int month = (dos.date >> 5) & 0x0F;
    int year = 1980 + ((dos.date >> 9) & 0x7F);
    return CalendarFromDate(hour, minute, second, day, month, year);
}

// CalendarTime counts months from 0 and years from 1900, hence + 1 and - 80. 17:04:00 on 2 July
// 2000 gives time 0x8880 and date 0x28E2.
DosDateTime DosFromCalendar(const CalendarTime& time) {
    DosDateTime dos;
    dos.time = static_cast<uint16_t>(((time.hour & 0x1F) << 11) | ((time.minute & 0x3F) << 5) |
                                     ((time.second / 2) & 0x1F));
    dos.date = static_cast<uint16_t>((((time.year - 80) & 0x7F) << 9) | (((time.month + 1) & 0x0F) << 5) |
                                     (time.day & 0x1F));
    return dos;
}

MjdTime MjdFromDos(const DosDateTime& dos) { return MjdFromCalendar(CalendarFromDos(dos)); }

GpsTime GpsFromDos(const DosDateTime& dos) { return GpsFromMjd(MjdFromDos(dos)); }

// CalendarFromMjd rounds to the nearest second before the halving drops an odd one.
DosDateTime DosFromMjd(const MjdTime& time) { return DosFromCalendar(CalendarFromMjd(time)); }

}  // namespace vezlo
