/*
 * Filters progress values against the last one shown, so rises too small to show add up.
 */
#include "progress_display.h"

namespace {
constexpr double kSmallestStep = 0.1;  // percent
}  // namespace

bool ProgressDisplay::Update(double percent) {
    if (percent > lastShown_ + kSmallestStep || percent < lastShown_) {
        lastShown_ = percent;
        return true;
    }
    return false;
}
