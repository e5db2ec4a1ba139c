#pragma once
// The advertising network's own consent step, chosen by the ad mediation type. The base class is
// the "no step" form: decided, nothing to wait for.
#include <chrono>
#include <functional>
#include <string>

#include "sdk/ads/AdMediation.h"
#include "sdk/consent/Ternary.h"

namespace Mabble {

class ConsentChecker {
  public:
    using Finished = std::function<void(bool)>;
    virtual ~ConsentChecker() = default;
    virtual bool ShouldShowIndicator() { return false; }
    virtual bool IsDecided() { return true; }
    virtual void Init(Finished /*finished*/) {}
    virtual void Reset() {}
    virtual std::string GetSensitivity() { return "abstract"; }
    virtual std::string GetConsent() { return "abstract"; }
};

// The AppLovin MAX step: its sensitivity and consent flags are plain preference entries.
class ApplovinConsentChecker final : public ConsentChecker {
  public:
    static constexpr const char* KeyForSensitivity = "ApplovinSensitivity";
    static constexpr const char* KeyForConsent = "ApplovinConsent";
    static ApplovinConsentChecker& Instance();

    bool ShouldShowIndicator() override { return !IsDecided(); }
    bool IsDecided() override;
    // Keeps `finished` and waits for the ad manager's mediation to report its SDK initialised
    // (OnSdkInitialized); a later Init replaces the wait.
    void Init(Finished finished) override;
    void Reset() override;
    std::string GetSensitivity() override;
    std::string GetConsent() override;

    void OnSdkInitialized(ConsentDialogState state);
    // Tells the mediation SDK the player consented, and remembers it.
    void SetUserConsent();

  private:
    Finished finished;
    int waiting = 0;  // which Init the pending subscription belongs to
};

// The MoPub waterfall step: this build has none, so it never calls back.
class MopubConsentChecker final : public ConsentChecker {
  public:
    static constexpr const char* KeyForSensitivity = "MopubSensitivity";
    static MopubConsentChecker& Instance();
    void SetTimeout(std::chrono::milliseconds span) { timeout = span; }

  private:
    std::chrono::steady_clock::time_point waited;
    Finished finished;
    std::chrono::milliseconds timeout{0};
};

// Tells the maker's consent bridge whether adverts may be personalised.
class AdmobConsentChecker {
  public:
    static AdmobConsentChecker& Instance();
    void SetAdConsent(bool personalized);
};

}  // namespace Mabble
