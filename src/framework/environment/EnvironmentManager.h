#pragma once
// Builds the scene's coloured materials from the environment: one normal set chosen by the level
// number (a new one every three levels), one crown set (a new one every level) and the bonus set.
// Stage objects take the material of the kind of stage sliding in when they initialise, so a rich
// or bonus stage looks different from the normal ones around it.
#include <memory>

#include "framework/core/SingletonComponent.h"
#include "framework/environment/Environment.h"

namespace Vornik {

class EnvironmentManager : public SingletonComponent<EnvironmentManager> {
  public:
    PLATFORM_COMPONENT_NAME(EnvironmentManager)
    static constexpr const char* kDefaultEnvironment = "zorbel/Environment.json";
    using MaterialPtr = std::shared_ptr<const platform::Material>;

    void Fields(platform::FieldVisitor& v) override { v("myEnvironment", myEnvironment); }
    void OnCreate() override;

    void Refresh();
    const ColorInfo* GetColorInfo(ColorType type, int id) const;
    static std::shared_ptr<platform::Material> InitMat(const platform::Material* baseMaterial,
                                                       const glm::vec4& color);
    const Environment* MyEnvironment() const { return myEnvironment.get(); }

    // By the colour type of the stage sliding in.
    MaterialPtr BlockMat() const { return Pick(block); }
    MaterialPtr HookMat() const { return Pick(hook); }
    MaterialPtr CubeMat() const { return Pick(cube); }
    MaterialPtr CarMat() const { return Pick(car); }
    MaterialPtr BalloonMat() const { return Pick(balloon); }
    MaterialPtr SpringStandMat() const { return Pick(springStand); }
    MaterialPtr SpringMat() const { return Pick(spring); }
    MaterialPtr BackgroundMat() const { return Pick(background); }
    // Bonus stages use the normal punch spring.
    MaterialPtr PunchSpringMat() const {
        return NextType() == ColorType::Rich ? punchSpring.crown : punchSpring.normal;
    }
    MaterialPtr PillarCenterMat() const { return pillarCenter.normal; }
    MaterialPtr CurrentRopeMat() const;
    MaterialPtr RopeMat() const { return ropeMat; }

    // The three materials of one channel.
    struct Channel {
        MaterialPtr normal, crown, bonus;
    };
    const Channel& Block() const { return block; }
    const Channel& Background() const { return background; }
    const Channel& Hook() const { return hook; }
    int NormalIndex() const { return normalIndex; }
    int CrownIndex() const { return crownIndex; }

    platform::Asset<Environment> myEnvironment;

  private:
    ColorType NextType() const;
    MaterialPtr Pick(const Channel& c) const;

    Channel block, hook, cube, car, balloon, springStand, spring, background, punchSpring, pillarCenter;
    MaterialPtr ropeMat;
    int normalIndex = 0, crownIndex = 0;
};

}  // namespace Vornik
