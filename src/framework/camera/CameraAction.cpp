/*
 * Maps each camera function type to the component that carries it out and passes play and stop
 * requests on. OnCreate fills functionDict from the components already on the object or below it;
 * later requests go through Registered, which adds a missing one, so callers needn't set anything
 * up first.
 */
#include "framework/camera/CameraAction.h"

#include <algorithm>

#include "framework/camera/Shake.h"
#include "framework/camera/ZoomFunction.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Vornik {

PLATFORM_COMPONENT(CameraAction)

namespace {
// A value with no row in the name table is shown as its number.
std::string FunctionName(CameraFunctionType type) {
    for (auto& [value, name] : platform::EnumNames<CameraFunctionType>::names)
        if (value == type) return name;
    return std::to_string(static_cast<int>(type));
}
}  // namespace

void CameraAction::OnCreate() {
    auto functions = gameObject()->GetComponentsInChildren<CameraFunction>();
    // The stable sort keeps components of equal type in the order found, and the loop below lets
    // the last of them win the entry.
    std::stable_sort(functions.begin(), functions.end(),
                     [](auto* a, auto* b) { return a->FunctionType() < b->FunctionType(); });
    for (CameraFunction* f : functions) functionDict[f->FunctionType()] = f;
}

CameraFunction* CameraAction::Function(CameraFunctionType type) const {
    auto it = functionDict.find(type);
    return it == functionDict.end() ? nullptr : it->second.get();
}

CameraFunction* CameraAction::AddFunction(CameraFunctionType type) {
    CameraFunction* added = nullptr;
    switch (type) {
        case CameraFunctionType::ZOOM_IN:
            added = gameObject()->AddComponent<ZoomIn>();
            break;
        case CameraFunctionType::ZOOM_OUT:
            added = gameObject()->AddComponent<ZoomOut>();
            break;
        case CameraFunctionType::SHAKE:
            added = gameObject()->AddComponent<Shake>();
            break;
    }
    // Reached with null when the type matches no case, such as a number cast to the enum.
    if (!added) {
        platform::Log::Error("error. camera hasn't " + FunctionName(type) + " function.");
        return nullptr;
    }
    functionDict[type] = added;
    return added;
}

// Null only when AddFunction has nothing for the type, so callers check before use.
CameraFunction* CameraAction::Registered(CameraFunctionType type) {
    if (CameraFunction* f = Function(type)) return f;
    return AddFunction(type);
}

void CameraAction::PlayAction(CameraFunctionType type) {
    if (CameraFunction* f = Registered(type)) f->PlayAction();
}

void CameraAction::PlayAction(CameraFunctionType type, const std::vector<float>& conditions) {
    if (CameraFunction* f = Registered(type)) f->PlayAction(conditions);
}

void CameraAction::StopAction(CameraFunctionType type) {
    // Stopping a type not yet present also adds its component first.
    if (CameraFunction* f = Registered(type)) f->StopAction();
}

}  // namespace Vornik
