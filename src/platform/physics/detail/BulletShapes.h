#pragma once
// The shapes of 3D colliders in Bullet's terms and the mass properties of the bodies they make up,
// as functions of the colliders' descriptions alone: nothing here touches a world or the scene.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace platform::physics_detail {

// A collider's shape at its object's scale, and the numbers its body's mass is made of.
struct ShapeParts {
    std::unique_ptr<btCollisionShape> shape;
    float volume = 0;
    float minExtent = 0;                // smallest half size, for continuous collision
    btVector3 inertiaPerMass{0, 0, 0};  // about the shape's own centre, per unit mass
    bool noVertices = false;            // a convex shape without points: a tiny stand-in instead
};

// `lossyScale` is the collider object's scale in the world; sizes are never below a hair's width.
ShapeParts MakeShape(const ColliderShape& desc, const glm::vec3& lossyScale);

// A solid collider as its body's mass sees it.
struct MassPart {
    float volume = 0;
    btTransform inBody = btTransform::getIdentity();  // relative to the body's centre of mass
    btVector3 inertiaPerMass{0, 0, 0};
};

// Each part's share of the body's mass: its share of the volume, equal shares when there is none.
float VolumeShare(float volume, float totalVolume, size_t parts);

// The volume centre of parts placed at `centres` (in the body object's axes).
glm::vec3 VolumeCentre(const std::vector<float>& volumes, const std::vector<glm::vec3>& centres);

// Inertia per unit mass of the parts together about the body's centre of mass, as the diagonal in
// the body's axes; each part's own inertia is turned into those axes and moved to the centre.
btVector3 CombinedInertia(const std::vector<MassPart>& parts);

}  // namespace platform::physics_detail
