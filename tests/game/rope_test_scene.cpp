/*
 * Instantiates the real ball and rope templates for the rope tests and returns their main
 * component. MakeRope only fills in the body and the extra node count; the caller must call
 * CreateNode itself, which leaves room to change other fields first.
 */
#include "game/rope_test_scene.h"

#include <gtest/gtest.h>

#include "game/rope/Ball.h"
#include "game/rope/Rope3D.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"

namespace RopeScene {

Ball* MakeBall(glm::vec3 pos) {
    auto t = platform::Resources::Load<platform::Template>("templates/ball/ball.json");
    platform::SceneObject* obj = platform::Instantiate(t, pos, glm::quat(1, 0, 0, 0));
    // EXPECT is used because ASSERT returns without a value and cannot compile here; a failed load
    // is recorded and the caller gets null.
    EXPECT_NE(obj, nullptr);
    return obj ? obj->GetComponent<Ball>() : nullptr;
}

Rope3D* MakeRope(glm::vec2 hook, platform::SceneObject* body, int addNodePoint) {
    auto t = platform::Resources::Load<platform::Template>("templates/rope/rope3d.json");
    platform::SceneObject* obj = platform::Instantiate(t, glm::vec3(hook, 0.0f), glm::quat(1, 0, 0, 0));
    EXPECT_NE(obj, nullptr);
    auto* rope = obj ? obj->GetComponent<Rope3D>() : nullptr;
    if (!rope) return nullptr;
    rope->hangTargetTrans = body;
    rope->addNodePoint = addNodePoint;
    return rope;
}

}  // namespace RopeScene
