/*
 * Merges produced-file bits into a group's result word, keeping earlier ones.
 */
#include "conversion_job.h"

void ConversionJob::MarkProduced(int group, int bits) {
    if (!results || group < 0 || static_cast<size_t>(group) >= results->size()) return;
    (*results)[group] |= bits;
}
