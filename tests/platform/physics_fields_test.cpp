// The physics components' fields state the values they accept once: a template with a value
// outside is a load error naming the file and the field, a setter given one refuses it with an
// error naming the object, and an infinite break force stands for a joint that never breaks.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/HingeJoint2D.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Feeds negative, out-of-range, NaN and infinite values to 3D and 2D physics components by two
// routes, JSON templates and setters, then reads the log and the getters. The log is cleared just
// before the calls under test, so counts and matches belong to them alone. A refused template
// gives no object, while a refused setter call leaves the component with the value it had.
class PhysicsFieldsTest : public EngineTest {};

}  // namespace

TEST_F(PhysicsFieldsTest, ValuesOutsideAFieldsRangeAreLoadErrorsNamingTheField) {
    struct Case {
        const char* component;
        const char* fields;
        const char* expect;
    };
    // Zero is accepted for sizes, so the bad values lie below it. One negative component is enough
    // to refuse a whole vector, and the message names the field without saying which component.
    const Case cases[] = {
        {"SphereCollider", R"({"radius": -1})", "fields.radius: must be a number >= 0"},
        {"CapsuleCollider", R"({"height": -0.5})", "fields.height: must be a number >= 0"},
        {"CapsuleCollider", R"({"direction": 3})", "fields.direction: must be a number from 0 to 2"},
        {"BoxCollider", R"({"size": [1, -2, 1]})", "fields.size: must be a number >= 0"},
        {"CircleCollider2D", R"({"radius": -1})", "fields.radius: must be a number >= 0"},
        {"BoxCollider2D", R"({"size": [1, -1]})", "fields.size: must be a number >= 0"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        log_->Clear();
        // The files run from bad0.json to bad5.json, so finding the name in the log ties the error
        // to this very case.
        std::string file = "physics_fields/bad" + std::to_string(i++) + ".json";
        // The first case becomes {"name": "Shape", "components": [{"type": "SphereCollider",
        // "fields": {"radius": -1}}]}.
        std::string path = WriteTempAsset(file, std::string(R"({"name": "Shape", "components": [{"type": ")") +
                                                    c.component + R"(", "fields": )" + c.fields + "}]}");
        auto t = Resources::TryLoad<Template>(path);
        // The refusal may come from loading or from instantiating; either way no object may
        // result.
        EXPECT_EQ(t ? Instantiate(t) : nullptr, nullptr);
        EXPECT_TRUE(log_->Contains(file, Log::Level::Error));
        EXPECT_TRUE(log_->Contains(c.expect, Log::Level::Error))
            << (log_->lines().empty() ? "no log" : log_->lines().back().text);
    }
}

TEST_F(PhysicsFieldsTest, InfiniteBreakForcesMeanUnbreakableAndNaNIsRefused) {
    // 1e39 is past the largest float: the field reads it as infinite.
    std::string path = WriteTempAsset("physics_fields/joints.json", R"({"name": "Hinged", "components": [
        {"type": "Rigidbody"}, {"type": "HingeJoint", "fields": {"breakForce": 1e39, "breakTorque": 5}},
        {"type": "Rigidbody2D"}, {"type": "HingeJoint2D", "fields": {"breakForce": 1e39}}]})");
    // The object carries a 3D and a 2D body with a hinge each, so one template checks that both
    // kinds of joint read the value alike.
    SceneObject* obj = Instantiate(Resources::Load<Template>(path));
    ASSERT_NE(obj, nullptr);
    auto* hinge = obj->GetComponent<HingeJoint>();
    auto* hinge2D = obj->GetComponent<HingeJoint2D>();
    EXPECT_EQ(hinge->breakForce(), kUnbreakable);
    EXPECT_EQ(hinge2D->breakForce(), kUnbreakable);

    log_->Clear();
    hinge->SetBreakForce(std::nanf(""));
    hinge2D->SetBreakForce(std::nanf(""));
    EXPECT_EQ(log_->Count(Log::Level::Error), 2u);
    EXPECT_TRUE(log_->Contains("HingeJoint on 'Hinged': breakForce must be a number", Log::Level::Error));
    // NaN must leave the old value in place. Since each ordered comparison with NaN is false, a
    // check such as value < 0 alone would let it through.
    EXPECT_EQ(hinge->breakForce(), kUnbreakable);
    // Infinity is valid for a break force, unlike for a radius, and must read back as
    // kUnbreakable. The finite 12 shows that a setter still works after a refusal.
    hinge->SetBreakForce(INFINITY);
    hinge2D->SetBreakForce(12.0f);
    EXPECT_EQ(hinge->breakForce(), kUnbreakable);
    EXPECT_EQ(hinge2D->breakForce(), 12.0f);
}

TEST_F(PhysicsFieldsTest, SettersRefuseWhatTheFieldsRefuseAndKeepTheirValue) {
    SceneObject* obj = CreateObject("Shapes");
    auto* sphere = obj->AddComponent<SphereCollider>();
    auto* capsule = obj->AddComponent<CapsuleCollider>();
    auto* box = obj->AddComponent<BoxCollider>();
    auto* circle = obj->AddComponent<CircleCollider2D>();
    // Set to a valid value first, so that the final check can tell keeping the current value from
    // falling back to a default.
    sphere->SetRadius(2.0f);
    log_->Clear();
    sphere->SetRadius(-1.0f);
    capsule->SetDirection(5);
    box->SetSize({1, NAN, 1});
    circle->SetRadius(INFINITY);
    EXPECT_EQ(log_->Count(Log::Level::Error), 4u);
    EXPECT_TRUE(log_->Contains("SphereCollider on 'Shapes': radius must be a number >= 0, got -1", Log::Level::Error));
    EXPECT_TRUE(log_->Contains("CapsuleCollider on 'Shapes': direction must be a number from 0 to 2, got 5",
                               Log::Level::Error));
    EXPECT_EQ(sphere->radius(), 2.0f);
    // Nothing in this test gave the capsule or the box a valid value, so 1 and (1, 1, 1) are the
    // values they were created with.
    EXPECT_EQ(capsule->direction(), 1);
    EXPECT_EQ(box->size(), glm::vec3(1.0f));
    EXPECT_TRUE(std::isfinite(circle->radius()));
}
