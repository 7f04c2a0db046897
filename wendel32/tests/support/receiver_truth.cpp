#include "receiver_truth.h"

#include "receiver_encoder.h"

std::string RidAnswer(const ReceiverTruth& truth) {
    return Sentence("PBVNR,RID," + truth.code + "," + truth.optionDigits + "," + truth.firmware + "," +
                    truth.options + "," + truth.channel);
}
