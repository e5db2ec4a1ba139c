/*
 * Records each advert personalisation choice as text in a list that every thread has for itself.
 */
#include "platform/services/ConsentBridge.h"

namespace platform {

std::vector<std::string>& ConsentBridge::Calls() {
    static thread_local std::vector<std::string> calls;
    return calls;
}

void ConsentBridge::SetAdPersonalized(bool personalized) {
    Calls().push_back(personalized ? "personalized" : "non_personalized");
}

}  // namespace platform
