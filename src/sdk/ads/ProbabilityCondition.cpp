/*
 * Decides each evaluation by comparing a fresh random number with the clamped rate.
 */
#include "sdk/ads/ProbabilityCondition.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

namespace Mabble {

namespace {

float UniformDraw() {
    // Seeded once per thread and then kept, so successive draws continue one sequence without
    // locking.
    static thread_local std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine);
}

}  // namespace

ProbabilityCondition::ProbabilityCondition(float rate) : random(&UniformDraw), rate(std::clamp(rate, 0.0f, 1.0f)) {}

bool ProbabilityCondition::IsSatisfied() const {
    // A draw may be exactly 0, which would pass the <= test even at rate 0.
    if (rate == 0.0f) return false;
    return random() <= rate;
}

std::string ProbabilityCondition::ToString() const { return fmt::format("[ProbabilityCondition{}]", rate); }

}  // namespace Mabble
