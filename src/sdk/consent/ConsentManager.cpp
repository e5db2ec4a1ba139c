/*
 * Runs the consent flow from the first question to the start of the services. Init settles the
 * region, asks through the dialog if an answer is needed, and then calls ActivateManagers, which
 * starts analytics, advertising and remote configuration in that order. With AppLovin mediation
 * the flow then waits for the SDK's report, which arrives in OnApplovinConsentStep and may lead to
 * the dialog a second time. HideAll is the common end: it removes the dialog and marks the manager
 * initialised. The answers are loaded on first use and saved after each change.
 */
#include "sdk/consent/ConsentManager.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/core/Trace.h"
#include "platform/device/DeviceRegion.h"
#include "sdk/ads/AdManager.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/consent/ConsentChecker.h"
#include "sdk/consent/SensitiveResion.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"
#include "sdk/storage/SecurePrefs.h"

#ifndef PINCUT_PRIVACY_POLICY_URL
// Used only when the build does not define its own address.
#define PINCUT_PRIVACY_POLICY_URL "https://orvalia.example/privacy"
#endif
#ifndef PINCUT_TERMS_URL
#define PINCUT_TERMS_URL "https://orvalia.example/terms"
#endif

namespace Mabble {

namespace {
bool HasAdManager() { return AdManager::Exists(); }

// The advertising network's own consent step for the ad manager's mediation; none for other types.
ConsentChecker* CheckerFor(AdMediationType type) {
    switch (type) {
        case AdMediationType::ApplovinMax: return &ApplovinConsentChecker::Instance();
        case AdMediationType::MopubWaterfall: return &MopubConsentChecker::Instance();
    }
    // Reached for a type without a case above; callers must test for null.
    return nullptr;
}
}  // namespace

const char* const ConsentManager::PrivacyPolicyURL = PINCUT_PRIVACY_POLICY_URL;
const char* const ConsentManager::TermsURL = PINCUT_TERMS_URL;

void ConsentManager::ConsentData::Fields(platform::FieldVisitor& v) {
    // Stored as the answers' integer values.
    auto field = [&v](const char* name, Ternary& t) {
        // One path serves both reading and writing: the answer goes out as an integer, the visitor
        // may replace it, and the result is converted back.
        int value = static_cast<int>(t);
        v(name, value);
        t = TernaryFromInt(value);
    };
    field("IsSensitiveRegionForOrvalia", IsSensitiveRegionForOrvalia);
    field("ConsentToOrvalia", ConsentToOrvalia);
    field("IsSensitiveRegionForAppLovin", IsSensitiveRegionForAppLovin);
    field("ConsentToAppLovin", ConsentToAppLovin);
}

const ConsentManager::ConsentData& ConsentManager::Consent() {
    if (!_consent) {
        _consent = SecurePrefs::LoadEncryptedObject<ConsentData>(ConsentKey);
        // Nothing stored, or nothing that could be loaded, counts as no answers given: each field
        // starts as Undefined.
        if (!_consent) _consent = std::make_unique<ConsentData>();
    }
    return *_consent;
}

void ConsentManager::Save() {
    // Makes sure _consent is loaded, so the dereference below cannot meet a null pointer.
    Consent();
    SecurePrefs::SaveEncryptedObject(ConsentKey, *_consent);
}

void ConsentManager::DebugLog(const std::string& line) const {
    if (showsDebugLog && (platform::Application::IsDevelopmentBuild() || platform::Application::IsEditor()))
        platform::Log::Info("ConsentManager: " + line);
}

void ConsentManager::TraceState(const char* state) {
    platform::Trace::Write("consent", {{"state", state}, {"region", platform::DeviceRegionCode()}});
}

// Only reads the stored answers and does not settle the region itself, so it is false before the
// first flow. A region answer of False is enough; True also needs a consent answer, and a refusal
// counts as one.
bool ConsentManager::IsDecided() {
    const auto& c = Consent();
    if (c.IsSensitiveRegionForOrvalia == Ternary::Undefined) return false;
    if (c.IsSensitiveRegionForOrvalia == Ternary::True && c.ConsentToOrvalia == Ternary::Undefined) return false;
    return true;
}

bool ConsentManager::IsSensitiveRegionForOrvalia() {
    Consent();
    // The region is worked out just once and saved, so a later change of device region or debug
    // setting has no effect until the data is reset.
    if (_consent->IsSensitiveRegionForOrvalia == Ternary::Undefined) {
        bool sensitive = platform::Application::IsDevelopmentBuild() ? isSensitiveRegionForDebug
                                                                    : SensitiveResion::IsInSensitiveRegion();
        _consent->IsSensitiveRegionForOrvalia = sensitive ? Ternary::True : Ternary::False;
        Save();
    }
    return _consent->IsSensitiveRegionForOrvalia == Ternary::True;
}

Ternary ConsentManager::IsConsentedToOrvalia() { return Consent().ConsentToOrvalia; }

void ConsentManager::SetConsentToOrvalia(Ternary state) {
    Consent();
    _consent->ConsentToOrvalia = state;
    Save();
    if (state == Ternary::Undefined) {
        platform::Log::Error("Consent.ConsentToOrvalia must not be Ternary.Undefined.");
        HideAll();
    }
}

void ConsentManager::ConnectAdManager() {
    if (!HasAdManager()) return;
    auto& ads = AdManager::Instance();
    if (ads.isConsentDecided) return;  // already asking this manager (or a test's own rule)
    // The hooks look the manager up when they are called instead of capturing this, so they hold
    // no pointer to it.
    ads.isConsentDecided = [] { return ConsentManager::Instance().IsDecided(); };
    ads.initConsent = [] { ConsentManager::Instance().Init(); };
}

void ConsentManager::Init() {
    ConnectAdManager();
    // The ad manager's hooks are set before this test, so they are in place even when the flow
    // does not run. Without an engine no flag is changed, and a later call can still start the
    // flow.
    if (!platform::Engine::TryCurrent() || isInitialized || isInitializing) return;
    // Stays set until HideAll, across the waits for the player and the SDK, so a second Init in
    // between is ignored.
    isInitializing = true;
    if (!IsSensitiveRegionForOrvalia()) {
        TraceState("not_required");
        ActivateManagers();
        return;
    }
    if (IsConsentedToOrvalia() != Ternary::Undefined) {
        TraceState("decided");
        if (HasAdManager()) {
            // The network's own step may still be waiting for its SDK: show that something happens.
            ConsentChecker* checker = CheckerFor(AdManager::Instance().MediationType());
            if (checker && checker->ShouldShowIndicator()) ShowIndicator();
        }
        ActivateManagers();
        return;
    }
    TraceState("asking");
    ShowDialogForConsentToOrvalia([this] {
        TraceState("accepted");
        if (auto* d = Dialog()) {
            // The panel goes but the background stays, with the indicator on it, because the
            // network's step may still take time. HideAll removes both.
            d->HideDialog(0);
            d->ShowIndicator();
        }
        ActivateManagers();
    });
}

void ConsentManager::ShowIndicator() {
    auto* d = GetDialog();
    if (!d) return;
    d->ShowBackgrond(0);
    d->HideDialog(0);
    d->ShowIndicator();
}

ConsentDialog* ConsentManager::GetDialog() {
    // One dialog is reused for the whole flow; HideAll clears the reference, so a later request
    // creates a new one.
    if (dialog) return dialog.get();
    auto asset = platform::Resources::TryLoad<platform::Template>(consentDialogTemplate);
    if (!asset) {
        platform::Log::Errorf("ConsentManager: the consent dialog {} cannot be loaded", consentDialogTemplate);
        return nullptr;
    }
    platform::SceneObject* object = platform::Instantiate(asset);
    dialog = object ? object->GetComponent<ConsentDialog>() : nullptr;
    if (!dialog) platform::Log::Errorf("ConsentManager: {} has no ConsentDialog", consentDialogTemplate);
    return dialog.get();
}

void ConsentManager::ShowDialogForConsentToOrvalia(std::function<void()> accepted) {
    auto* d = GetDialog();
    if (!d) {
        // Without a dialog the player cannot answer; play goes on with nothing started.
        HideAll();
        return;
    }
    if (auto* privacy = d->PlivacyPolicyButton()) privacy->onClick.Add([this] { OpenPrivacyPolicy(); });
    if (auto* terms = d->TermsButton()) terms->onClick.Add([this] { OpenTerms(); });
    if (auto* accept = d->AcceptButton())
        accept->onClick.Add([this, accepted] {
            // Stored before the callback runs, because ActivateManagers and the AppLovin checker
            // read the answer back from the stored data.
            SetConsentToOrvalia(Ternary::True);
            if (accepted) accepted();
        });
    d->ShowBackgrond(0);
    d->ShowDialog(0);
}

void ConsentManager::OpenPrivacyPolicy() { platform::OpenUrl(PrivacyPolicyURL); }
void ConsentManager::OpenTerms() { platform::OpenUrl(TermsURL); }

void ConsentManager::ActivateManagers() {
    // Outside a sensitive region the player counts as consenting whatever the stored answer;
    // inside, only True does. After a refusal, analytics and ads are still started, with false,
    // while remote configuration is not fetched.
    bool consented = !IsSensitiveRegionForOrvalia() || IsConsentedToOrvalia() == Ternary::True;
    DebugLog(std::string("services start, consented: ") + (consented ? "true" : "false"));
    AnalyticsManager::Instance().Activate(consented);
    ActivateAdManager(consented);
    if (consented && RemoteConfigManager::Exists())
        RemoteConfigManager::Instance().FetchAsyncAndActivateForABTest(RemoteConfigManager::Instance().GetCacheExpiration());
}

void ConsentManager::ActivateAdManager(bool consented) {
    if (!HasAdManager()) {
        // With no ad manager there is no SDK report to wait for, so the flow ends here.
        HideAll();
        return;
    }
    AdmobConsentChecker::Instance().SetAdConsent(consented);
    auto& ads = AdManager::Instance();
    switch (ads.MediationType()) {
        case AdMediationType::ApplovinMax:
            // Subscribes before InitAdMediation below, so a report that comes during that call is
            // not missed.
            ApplovinConsentChecker::Instance().Init([this](bool success) { OnApplovinConsentStep(success); });
            break;
        case AdMediationType::MopubWaterfall: {
            auto& mopub = MopubConsentChecker::Instance();
            // The default span of 10 seconds gives 10 * 1000.0 = 10000 milliseconds; a fraction of
            // a millisecond is cut off.
            mopub.SetTimeout(std::chrono::milliseconds(static_cast<long long>(timeoutSpan.ToTotalSeconds() * 1000.0)));
            mopub.Init([this](bool success) {
                if (success) AdManager::Instance().InitAdUnits();
                HideAll();
            });
            break;
        }
    }
    // The mediation's SDK reports back when it has initialised, which answers the checker.
    ads.InitAdMediation();
}

void ConsentManager::OnApplovinConsentStep(bool success) {
    if (success) {
        AdManager::Instance().InitAdUnits();
        HideAll();
        return;
    }
    // The network's own dialog applies and the player has not accepted ours yet: ask first.
    TraceState("asking_for_ads");
    ShowDialogForConsentToOrvalia([this] {
        TraceState("accepted");
        // The click handler has already stored the maker's consent. The network is told before the
        // ad units start, so they start with the answer in place.
        ApplovinConsentChecker::Instance().SetUserConsent();
        AdManager::Instance().InitAdUnits();
        HideAll();
    });
}

void ConsentManager::HideAll() {
    // The dialog may be missing, as when no question was asked or its template failed to load; the
    // flags below are set all the same.
    if (auto* d = Dialog()) {
        d->HideIndicator();
        d->HideBackground(0, true);
    }
    // The object has just been destroyed, so the reference is dropped for GetDialog to build a new
    // one.
    dialog = nullptr;
    isInitializing = false;
    // Tested before the flag is set, so that repeated calls trace the end of the flow once.
    if (!isInitialized) TraceState("done");
    isInitialized = true;
}

void ConsentManager::ResetConsentData() {
    SecurePrefs::DeleteEncryptedKey(ConsentKey);
    SecurePrefs::Save();
    ApplovinConsentChecker::Instance().Reset();
    MopubConsentChecker::Instance().Reset();
    // Drops the copy in memory as well; otherwise Consent would go on returning the old answers,
    // and the next Save would write them back.
    _consent.reset();
}

void ConsentManager::Reset() {
    ResetConsentData();
    Init();
}

}  // namespace Mabble
