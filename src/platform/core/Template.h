#pragma once
// Templates: object trees saved as JSON under assets/. A node is
//   { "name": "Pin", "tag": "Target", "layer": "StageObject", "active": true,
//     "position": [0,1,0], "rotation": [0,0,90], "scale": [1,1,1],
//     "components": [ { "type": "BasePin", "enabled": true, "fields": { ... } } ],
//     "children": [ ...nodes... ] }
// A node may instead start from another template: { "template": "templates/pin.json", ... }; its own
// keys then override the nested root (components are matched by type and their fields merged,
// children are appended) and "overrides": { "child/path": { ...node keys... } } patches deeper nodes.
// A scene file is { "objects": [ ...nodes... ] }.
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Asset.h"

namespace platform {

class SceneObject;
class Transform;

class Template {
public:
    // Loads and expands nested templates; throws LoadError.
    static std::shared_ptr<Template> LoadAsset(const std::string& path);
    static std::shared_ptr<Template> FromJson(const nlohmann::json& node, const std::string& file);

    const std::string& file() const { return file_; }
    const nlohmann::json& root() const { return *root_; }  // expanded node tree

private:
    std::string file_;
    // Shared, not held by value: the JSON library stays out of the headers that include this one.
    std::shared_ptr<const nlohmann::json> root_;
};

// Instantiation. The new tree's creation and enabled hooks run before these return.
// On a load error (bad field, dangling reference) they log it and return nullptr.
SceneObject* Instantiate(const Asset<Template>& t, Transform* parent = nullptr);
SceneObject* Instantiate(const Asset<Template>& t, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent = nullptr);
SceneObject* Instantiate(const Template& t, Transform* parent = nullptr);
// Clones a live object through its components' field declarations.
SceneObject* Instantiate(SceneObject* original, Transform* parent = nullptr);
SceneObject* Instantiate(SceneObject* original, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent = nullptr);
// Builds an object tree from a node (throws LoadError; file names the source for messages).
SceneObject* InstantiateNode(const nlohmann::json& node, const std::string& file, Transform* parent);
// Builds the template's tree, every field read, and removes it again before any hook has run: throws
// the LoadError naming the file and the field an instantiation would log.
void CheckBuilds(const Template& t);

// Saves a live object tree as a node (in-tree references as paths, others as instance ids).
nlohmann::json SaveNode(SceneObject* root);

// Creates an empty object in the active scene.
SceneObject* CreateObject(const std::string& name, Transform* parent = nullptr);

// Destroys an object (with its children) or a component at the end of the frame.
void Destroy(SceneObject* obj);
void Destroy(class Component* c);
inline void Destroy(std::nullptr_t) {}

}  // namespace platform
