#include "transfer_state.h"

TransferState theTransferState;

TransferState::TransferState() { InitializeCriticalSection(&lock); }

TransferState::~TransferState() { DeleteCriticalSection(&lock); }
