#pragma once
// An invisible trigger volume of a stage where a good shot passes: a ball going through it fast
// enough (or any entry, with isAlways) pops a word of praise over it.
#include <random>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class PraiseChcker : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(PraiseChcker)

    enum class PraiseWord : int32_t {
        RANDOM = 0,
        YEAH = 1,
        COOL = 2,
        WOOHOO = 3,
        YEAAAH = 4,
        COOOOL = 5,
        HOOOO = 6,
        STRIKE = 7,
    };
    // A body slower than this through the volume earns nothing (units per second).
    static constexpr float kPraiseSpeed = 15.0f;

    void Fields(platform::FieldVisitor& v) override;
    void OnTriggerEnter(platform::Collider* other) override;

    // Praise at the checker's own position; a one-off checker then stops catching bodies.
    void Show(const glm::vec3& pos);
    // The word's text; RANDOM draws one of the three plain words each time.
    std::string WordToStr(PraiseWord word);

    PraiseWord wordType = PraiseWord::RANDOM;
    bool isAlways = false;
    bool isOnlyOnce = false;

  private:
    // The body's speed over the two frames after it entered.
    platform::Routine MeasureSpeed(platform::Ref<platform::SceneObject> body);

    std::mt19937 random_{7301u};
};

template <>
struct platform::EnumNames<PraiseChcker::PraiseWord> {
    using W = PraiseChcker::PraiseWord;
    static inline const std::vector<std::pair<W, const char*>> names{
        {W::RANDOM, "RANDOM"}, {W::YEAH, "YEAH"},     {W::COOL, "COOL"},   {W::WOOHOO, "WOOHOO"},
        {W::YEAAAH, "YEAAAH"}, {W::COOOOL, "COOOOL"}, {W::HOOOO, "HOOOO"}, {W::STRIKE, "STRIKE"}};
};
