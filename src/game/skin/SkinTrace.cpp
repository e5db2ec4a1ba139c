/*
 * Writes one "skin" trace record for each call, with the group stored as its enum number rather
 * than its name.
 */
#include "game/skin/SkinTrace.h"

#include "platform/core/Trace.h"

namespace SkinTrace {
void Write(const char* kind, GroupType group, int skinId, int colorId, const char* action) {
    platform::Trace::Write("skin", {{"kind", kind},
                                    {"group", static_cast<int>(group)},
                                    {"id", skinId},
                                    {"color", colorId},
                                    {"action", action}});
}
}  // namespace SkinTrace
