#pragma once
// Naming rules of the files a transfer writes: the rename the user chose at
// the overwrite prompt, which names may be written at all, and which
// transfer results keep their files.
#include <string>

// When `targetName` differs from `itemName` (exact comparison) and
// `itemName` occurs in `name`: `name` from that position on becomes
// `targetName` (whatever followed is dropped). The outputs of a session
// are the output letter followed by the session's name, so renaming
// SITEA03.123 to ROOFB03.123 turns BSITEA03.123 into BROOFB03.123. The
// search ignores ASCII letter case, as the PC's file names do: the prompt
// upper-cases the item's name, while the engine names an almanac "alm...",
// and a file left under its old name would write over the very file the
// user chose not to replace. An empty itemName changes nothing.
void ApplyOutputRename(std::string& name, const std::string& itemName, const std::string& targetName);

// Why a name typed at the rename prompt cannot name files at the
// destination (the item's outputs are named after it, ApplyOutputRename).
enum class TargetNameFault {
    kNone,
    kForbiddenCharacter,  // one of \ / : * ? " < > | or a control character
    kDoubleDot,           // "..": outputs are never opened under such a name
    kTrailingDotOrBlank,  // the PC drops it, naming another file than typed
    kDeviceName,          // CON, PRN, AUX, NUL, COM1..COM9, LPT1..LPT9, with any extension
};
// The first fault of `name` in the order above; an empty name is the
// prompt's own refusal and has none here.
TargetNameFault FaultOfTargetName(const std::string& name);

// True for a bare file name that stays inside the destination folder:
// not empty, without '\', '/', ':' or "..". Output names come from the
// receiver and the engine; any other name is never opened.
bool IsPlainOutputName(const std::string& name);

// True when a transfer that ended with `result` failed: negative (cancelled
// or already reported) or an error above 11 (an engine error, or the
// program's own 1008, 1009, 1010). Its files are deleted and not logged.
bool TransferFailed(int result);
