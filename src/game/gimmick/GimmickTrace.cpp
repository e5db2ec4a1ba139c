/*
 * Builds the fields for a gimmick's trace line and passes them to the trace writer, taking the
 * stage id from the nearest Stage among its parents.
 */
#include "game/gimmick/GimmickTrace.h"

#include "game/stage/Stage.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"

namespace GimmickTrace {

void Write(const platform::Component& gimmick, const char* action, nlohmann::json extra) {
    Stage* stage = gimmick.gameObject() ? gimmick.gameObject()->GetComponentInParent<Stage>() : nullptr;
    nlohmann::json fields = {{"stage_id", stage ? stage->MyId() : -1}, {"type", gimmick.TypeName()},
                             {"action", action}};
    // Merged last, so an extra field with the same key replaces the standard one.
    fields.update(extra);
    platform::Trace::Write("gimmick", std::move(fields));
}

}  // namespace GimmickTrace
