#pragma once
// The names the program shows for the receiver types (ReceiverType of
// wendel32.h: 0..18, 19 none).

// "YK16" ... "J22"; "Receiver" for 19 and for any value outside 0..19.
const char* ReceiverTypeName(int type);
