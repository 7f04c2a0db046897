/*
 * Holds the one shared transfer state, whose lock lives exactly as long as the object itself.
 */
#include "transfer_state.h"

#include "program_state.h"

TransferState theTransferState;

TransferState::TransferState() { InitializeCriticalSection(&lock); }

TransferState::~TransferState() { DeleteCriticalSection(&lock); }

bool ProgressDialogGone(const CProgressDlg* dialog) { return dialog && theProgramState.progressDialog != dialog; }
