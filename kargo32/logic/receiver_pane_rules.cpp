#include "receiver_pane_rules.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

namespace {
// The number at the start of `text` as atof reads it under the "C" locale:
// 0 when there is none.
double LeadingNumber(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0;
    if (!(in >> value)) return 0;
    return value;
}

// The position just after the `n`th comma of `text` at or after `from`;
// npos when there are fewer.
size_t AfterComma(const std::string& text, size_t from, int n) {
    size_t at = from;
    for (int i = 0; i < n; ++i) {
        at = text.find(',', at);
        if (at == std::string::npos) return at;
        ++at;
    }
    return at;
}
}  // namespace

int ListingProgressBase(int count, int receiverType) {
    if (receiverType < kFirstFileSystemType) return count - 2;
    if (receiverType == kReceiverJ22) return count - 1;
    return count;
}

int ListingPercent(int index, int base) {
    if (base < 1) return 100;
    return (index + 1) * 100 / base;
}

int DumpScale(long entryBytes, long bytesSoFar, long totalBytes) {
    if (totalBytes <= 0) return 100;
    const double share = (static_cast<double>(entryBytes) + bytesSoFar) * 100.0 / totalBytes;
    const int rounded = static_cast<int>(share + 0.5);
    return rounded < 0 ? 0 : (rounded > 100 ? 100 : rounded);
}

bool ReadReceiverSetup(int receiverType, const char* answer, int length, ReceiverSetupReading& reading) {
    if (!answer || length <= 0) return false;
    const std::string text(answer, static_cast<size_t>(length));
    reading = ReceiverSetupReading();
    if (receiverType == kReceiverArvena) {
        const size_t interval = AfterComma(text, 0, 12);
        if (interval == std::string::npos || interval >= text.size()) return false;
        // Two characters after the fourth comma: the second letter of
        // "ON" or "OFF".
        const size_t warning = AfterComma(text, interval, 4);
        if (warning == std::string::npos || warning + 1 >= text.size()) return false;
        reading.interval = LeadingNumber(text.substr(interval));
        reading.kinematicWarning = text[warning + 1] == 'N' ? "ON" : "OFF";
        return true;
    }
    const size_t at = receiverType == kReceiverJXvi ? 11 : 4;
    if (text.size() <= at) return false;
    reading.interval = LeadingNumber(text.substr(at));
    return true;
}

std::string RecordingIntervalText(int receiverType, double interval) {
    if (receiverType == kReceiverArvena) return std::to_string(static_cast<int>(interval));
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(1) << interval;
    return out.str();
}

double RecordingIntervalStep(int receiverType) { return receiverType == kReceiverArvena ? 1.0 : 0.1; }

bool RecordingIntervalCarried(int receiverType, double interval) {
    const double sent = LeadingNumber(RecordingIntervalText(receiverType, interval));
    // A value on the step may differ from its text in the last bits (0.1 x 3).
    return std::fabs(sent - interval) <= 1e-9 * std::max(1.0, std::fabs(interval));
}
