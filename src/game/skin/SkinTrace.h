#pragma once
// The trace's "skin" lines: kind ball/pin, group, skin id, colour, action wear/unlock/random_unlock/purchase.
#include <string>

#include "game/skin/GroupType.h"

namespace SkinTrace {
void Write(const char* kind, GroupType group, int skinId, int colorId, const char* action);
// The kind of a group's skins: "ball" for Skin and Skin2, "pin" for Pin and Pin2.
inline const char* KindOf(GroupType group) { return IsBallGroup(group) ? "ball" : "pin"; }
}  // namespace SkinTrace
