#pragma once
// Command numbers that the class library itself answers.
namespace owl {
constexpr int CM_EXIT = 24310;             // closes the main window
constexpr int CM_CASCADECHILDREN = 24361;  // MDI client: cascade
constexpr int CM_TILECHILDREN = 24362;     // MDI client: tile
constexpr int CM_ARRANGEICONS = 24364;     // MDI client: arrange icons
}  // namespace owl
