#pragma once
// The consent switches of the advertising side: whether adverts may be personalised (the maker's
// bridge on phones) and whether the player consented to the mediation service's data use. No
// advertising network runs on a desktop: the switches are kept and recorded for the tests.
#include <string>
#include <vector>

namespace platform {

class ConsentBridge {
  public:
    static void SetAdPersonalized(bool personalized);
    static void SetMediationUserConsent(bool consent);
    // "personalized", "non_personalized", "user_consent" in call order, on this thread.
    static std::vector<std::string>& Calls();
};

}  // namespace platform
