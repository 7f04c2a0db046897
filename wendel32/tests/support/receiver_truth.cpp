/*
 * Builds the identification sentence of a truth and cuts the fixed-width copy from it.
 */
#include "receiver_truth.h"

#include "receiver_encoder.h"

std::string RidAnswer(const ReceiverTruth& truth) {
    return Sentence("PBVNR,RID," + truth.code + "," + truth.optionDigits + "," + truth.firmware + "," +
                    truth.options + "," + truth.channel);
}

std::string IdentificationCopy(const ReceiverTruth& truth) {
    // With the default truth the copy is "NJ,30,K640,BUEXM-T3J".
    constexpr std::size_t kPrefix = 11, kCopy = 20;
    std::string copy = RidAnswer(truth).substr(kPrefix, kCopy);
    copy.resize(kCopy, '_');
    return copy;
}
