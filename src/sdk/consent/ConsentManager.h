#pragma once
// Decides once per run, before advertising, analytics or remote configuration start, whether the
// player agreed to the maker's use of their data; asks with a modal dialog when the player is in a
// sensitive region and has not answered yet; then starts the three services with the answer.
// The answers are kept encrypted under "consent" and stick until ResetConsentData.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Fields.h"
#include "platform/core/Ref.h"
#include "sdk/ads/GameTimeSpan.h"
#include "sdk/consent/ConsentDialog.h"
#include "sdk/consent/Ternary.h"
#include "sdk/storage/IInitializable.h"
#include "sdk/storage/SettingsObject.h"

namespace Mabble {

class ConsentManager : public SettingsObject<ConsentManager>, public IInitializable {
  public:
    static constexpr const char* SimpleName = "ConsentManager";
    static constexpr const char* ConsentKey = "consent";
    // The maker's web pages (build settings).
    static const char* const PrivacyPolicyURL;
    static const char* const TermsURL;

    struct ConsentData {
        Ternary IsSensitiveRegionForOrvalia = Ternary::Undefined;
        Ternary ConsentToOrvalia = Ternary::Undefined;
        Ternary IsSensitiveRegionForAppLovin = Ternary::Undefined;
        Ternary ConsentToAppLovin = Ternary::Undefined;
        void Fields(platform::FieldVisitor& v);
    };

    // The consent flow; later calls while it runs, and every call after it ended, do nothing.
    void Init() override;
    bool IsInitialized() const override { return isInitialized; }
    bool IsInitializing() const { return isInitializing; }

    bool IsDecided();
    // Decided once per installation: in a development build by isSensitiveRegionForDebug, else by
    // the device's region; then stored.
    bool IsSensitiveRegionForOrvalia();
    Ternary IsConsentedToOrvalia();
    void SetConsentToOrvalia(Ternary state);
    void ShowDialogForConsentToOrvalia(std::function<void()> accepted);
    void OpenPrivacyPolicy();
    void OpenTerms();
    void ResetConsentData();
    void Reset();
    // Ends the flow: the dialog goes, the manager counts as initialised.
    void HideAll();
    void ShowIndicator();

    // The dialog while the flow shows it.
    ConsentDialog* Dialog() const { return dialog.get(); }
    const ConsentData& Consent();

    void Fields(platform::FieldVisitor& v) {
        v("consentDialogTemplate", consentDialogTemplate);
        v("timeoutSpan", timeoutSpan);
        v("showsDebugLog", showsDebugLog);
        v("isSensitiveRegionForDebug", isSensitiveRegionForDebug);
    }

    std::string consentDialogTemplate = "templates/ui/consent_dialog.json";
    GameTimeSpan timeoutSpan = GameTimeSpan::CreateFromTotalSeconds(10);
    bool showsDebugLog = false;
    bool isSensitiveRegionForDebug = false;

  private:
    void ActivateManagers();
    void ActivateAdManager(bool consented);
    void OnApplovinConsentStep(bool success);
    // Lets the ad manager ask this manager whether consent is decided, and start the flow again.
    void ConnectAdManager();
    ConsentDialog* GetDialog();
    void Save();
    void TraceState(const char* state);
    void DebugLog(const std::string& line) const;

    std::unique_ptr<ConsentData> _consent;
    platform::Ref<ConsentDialog> dialog;
    bool isInitializing = false;
};

}  // namespace Mabble
