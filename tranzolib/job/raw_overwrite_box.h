#pragma once
// The overwrite question of the raw-file writers (B-, E- and S-File) as the
// user sees it: an ownerless Yes/No message box on the calling thread (the
// job's worker), with the library's own texts 722 and 272 and no change of
// locale.
#include "raw_output.h"

class RawOverwriteBox : public OverwriteQuestion {
public:
    bool ConfirmReplace(const char* path) override;
};
