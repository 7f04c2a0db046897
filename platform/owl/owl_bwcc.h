#pragma once
// The custom-control and 3-D-control libraries of the original tool chain
// are not used: dialog resources use the standard control classes (their
// shaded frames are group boxes), so enabling them does nothing.
namespace owl {
inline void EnableCtl3d() {}
// languageId: the primary language of the system's default locale.
inline void BWCCIntlInit(unsigned languageId) { (void)languageId; }
}  // namespace owl
