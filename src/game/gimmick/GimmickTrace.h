#pragma once
// The "gimmick" trace line: which stage, which kind of gimmick, what it did.
#include <nlohmann/json.hpp>

namespace platform {
class Component;
}

namespace GimmickTrace {
// Writes {stage_id, type, action, ...extra}; stage_id is -1 for a gimmick outside any stage.
void Write(const platform::Component& gimmick, const char* action,
           nlohmann::json extra = nlohmann::json::object());
}  // namespace GimmickTrace
