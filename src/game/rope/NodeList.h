#pragma once
// The chain of a rope from the hook end to the body end. The rope and its renderer hold the same
// list object, so what one changes the other sees.
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

using NodeList = std::vector<platform::Ref<platform::SceneObject>>;
using SharedNodeList = std::shared_ptr<NodeList>;
