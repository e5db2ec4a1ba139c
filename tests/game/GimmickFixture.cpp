/*
 * Puts gimmicks and simple physics bodies into a test scene and counts what the gimmicks trace. A
 * test places a gimmick, then either throws a body at it and runs frames, or hands it a contact
 * built by hand, and finally reads the count from the lines that the base fixture has collected.
 */
#include "GimmickFixture.h"

#include "platform/core/Layers.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

platform::SceneObject* GimmickTest::Place(const std::string& templatePath, const glm::vec3& position, float rotationZ) {
    return platform::Instantiate(platform::Resources::Load<platform::Template>(templatePath), position,
                                 glm::quat(glm::radians(glm::vec3(0, 0, rotationZ))));
}

platform::SceneObject* GimmickTest::Body(const glm::vec3& position, const glm::vec3& velocity, const std::string& tag,
                                         float radius, bool gravity) {
    platform::SceneObject* obj = platform::CreateObject("TestBody");
    obj->SetTag(tag);
    // Any tag other than Target lands on the StageObject layer, even if a layer with the tag's own
    // name exists.
    int layer = platform::Layers::NameToLayer(tag == "Target" ? "Target" : "StageObject");
    // A negative result means the layer is not defined; the body then keeps its default layer.
    if (layer >= 0) obj->SetLayer(layer);
    obj->transform().SetPosition(position);
    auto* rb = obj->AddComponent<platform::Rigidbody>();
    rb->SetUseGravity(gravity);
    rb->SetVelocity(velocity);
    obj->AddComponent<platform::SphereCollider>()->SetRadius(radius);
    return obj;
}

platform::Collision GimmickTest::Contact(platform::SceneObject* other, const glm::vec3& relativeVelocity) {
    platform::Collision c;
    c.gameObject = other;
    // Asked for by base type, so a body's sphere collider is found.
    c.collider = other->GetComponent<platform::Collider>();
    c.rigidbody = other->GetComponent<platform::Rigidbody>();
    c.relativeVelocity = relativeVelocity;
    return c;
}

int GimmickTest::Count(const std::string& type, const std::string& action) const {
    int n = 0;
    // A line without one of the keys reads as empty and is skipped instead of throwing.
    for (const auto& line : Events("gimmick"))
        if (line.value("type", "") == type && line.value("action", "") == action) ++n;
    return n;
}
