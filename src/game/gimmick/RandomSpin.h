#pragma once
// Random spins of flying planks and rolling shots: three independent whole numbers from `min` up to
// but not including `max`. One fixed-seed sequence, so the same run plays the same way again.
#include <glm/glm.hpp>

namespace RandomSpin {
glm::vec3 Next(int min, int max);
}
