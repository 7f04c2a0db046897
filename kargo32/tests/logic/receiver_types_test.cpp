// The names shown for the receiver types.
#include "receiver_types.h"

#include <gtest/gtest.h>

// Checks names at both ends of the table, types 0 and 18, and the general word just outside it.
TEST(ReceiverTypeNames, AnyTypeOutsideTheTableIsAReceiver) {
    EXPECT_STREQ(ReceiverTypeName(0), "YK16");
    EXPECT_STREQ(ReceiverTypeName(14), "ROV 250 Pro");
    EXPECT_STREQ(ReceiverTypeName(18), "J22");
    for (int type : {19, 20, -1}) EXPECT_STREQ(ReceiverTypeName(type), "Receiver") << type;
}
