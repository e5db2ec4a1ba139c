#pragma once
// What a rewarded video paid: the network's label and amount.
#include <string>

namespace Mabble {

class AdReward {
  public:
    AdReward() = default;
    AdReward(std::string label, float amount) : Label(std::move(label)), Amount(amount) {}

    std::string Label;
    float Amount = 0.0f;
};

}  // namespace Mabble
