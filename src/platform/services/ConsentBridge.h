#pragma once
// The maker's consent bridge on phones: whether adverts may be personalised. No advertising network
// runs on a desktop: the switch is recorded for the tests. (The mediation service hears of the
// player's consent through its own interface.)
#include <string>
#include <vector>

namespace platform {

class ConsentBridge {
  public:
    static void SetAdPersonalized(bool personalized);
    // "personalized" or "non_personalized" in call order, on this thread.
    static std::vector<std::string>& Calls();
};

}  // namespace platform
