#include "game/gimmick/RandomSpin.h"

#include <random>

namespace RandomSpin {

glm::vec3 Next(int min, int max) {
    // Seeded the same for every game thread, so a game spins its shots alike wherever it runs.
    thread_local std::mt19937 random(17);
    std::uniform_int_distribution<int> pick(min, max - 1);
    int x = pick(random), y = pick(random), z = pick(random);
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

}  // namespace RandomSpin
