/*
 * Manages a renderer's material slots. materials_ holds what is drawn, and instances_ holds, under
 * the same index, the private copy made for a slot, if there is one. Asking for a writable
 * material goes through OwnCopy, which puts the copy into both lists; setting shared materials or
 * loading drops the copies again.
 */
#include "platform/render/RendererComponent.h"

#include "platform/core/Fields.h"
#include "platform/render/RuntimeAssets.h"

namespace platform {

const Material* RendererComponent::sharedMaterial() const {
    return GetSharedMaterial(0);
}

std::shared_ptr<const Material> RendererComponent::sharedMaterialShared() const {
    return materials_.empty() ? nullptr : materials_[0].shared();
}

// Null can mean an index out of range or a slot that is empty.
const Material* RendererComponent::GetSharedMaterial(int index) const {
    if (index < 0 || index >= materialCount()) return nullptr;
    return materials_[index].get();
}

void RendererComponent::SetSharedMaterial(std::shared_ptr<const Material> m) {
    SetSharedMaterial(Asset<Material>(std::move(m)));
}

void RendererComponent::SetSharedMaterial(Asset<Material> m) {
    if (materials_.empty()) materials_.resize(1);
    materials_[0] = std::move(m);
    // Without this the old copy would stay alive in its slot. Pointers that material() returned
    // earlier may dangle from here on.
    if (!instances_.empty()) instances_[0].reset();
}

std::vector<std::shared_ptr<const Material>> RendererComponent::sharedMaterials() const {
    std::vector<std::shared_ptr<const Material>> out;
    for (auto& m : materials_) out.push_back(m.shared());
    return out;
}

void RendererComponent::SetSharedMaterials(std::vector<std::shared_ptr<const Material>> m) {
    materials_.clear();
    for (auto& x : m) materials_.emplace_back(std::move(x));
    instances_.clear();
}

Material* RendererComponent::OwnCopy(size_t index) {
    if (materials_.size() <= index) materials_.resize(index + 1);
    if (instances_.size() < materials_.size()) instances_.resize(materials_.size());
    auto& own = instances_[index];
    // A copy counts only while its slot still refers to it, so repeated calls return the same
    // object and keep earlier edits. Otherwise a new copy is made from the slot's material, or
    // from the default one when the slot is empty.
    if (own && own.get() == materials_[index].get()) return own.get();
    const Material* source = materials_[index] ? materials_[index].get() : Material::Default().get();
    own = std::make_shared<Material>(*source);
    own->name = source->name + " (Instance)";
    materials_[index] = Asset<Material>(own);
    return own.get();
}

Material* RendererComponent::material() {
    return OwnCopy(0);
}

std::vector<Material*> RendererComponent::materials() {
    std::vector<Material*> out;
    // With no slots this still runs once, and OwnCopy(0) creates the first slot from the default
    // material.
    for (size_t i = 0; i < std::max<size_t>(materials_.size(), 1); ++i) out.push_back(OwnCopy(i));
    return out;
}

void RendererComponent::SetMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) materials_.resize(1);
    if (instances_.empty()) instances_.resize(1);
    materials_[0] = Asset<Material>(m);
    // Both lists now hold the same object, so material() returns it as is instead of copying it.
    instances_[0] = std::move(m);
}

void RendererComponent::MaterialFields(FieldVisitor& v) {
    if (!v.loading()) {
        // Materials made at run time get a name, so that a clone refers to the same material.
        for (auto& m : materials_)
            if (m && m.path().empty()) m = RuntimeAssets<Material>::Name(m.shared(), "material");
    }
    v("materials", materials_);
    v("castShadows", castShadows);
    v("receiveShadows", receiveShadows);
    // The old copies belong to the materials that loading has just replaced.
    if (v.loading()) instances_.clear();
}

}  // namespace platform
