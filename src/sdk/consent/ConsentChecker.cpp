/*
 * Answers whether the ad network's own consent question is settled, and settles it once the
 * mediation SDK has reported in. Init keeps a callback and subscribes to the ad manager's event;
 * the event leads to OnSdkInitialized, which calls back with true to go on or with false when the
 * player must be asked first. The flags live in the preference store, so IsDecided can answer from
 * an earlier run.
 */
#include "sdk/consent/ConsentChecker.h"

#include "platform/services/ConsentBridge.h"
#include "platform/storage/PreferenceStore.h"
#include "sdk/ads/AdManager.h"
#include "sdk/consent/ConsentManager.h"

namespace Mabble {
namespace {
platform::PreferenceStore& Prefs() { return platform::PreferenceStore::Current(); }
}  // namespace

ApplovinConsentChecker& ApplovinConsentChecker::Instance() {
    static thread_local ApplovinConsentChecker checker;
    return checker;
}

bool ApplovinConsentChecker::IsDecided() {
    int sensitivity = Prefs().GetInt(KeyForSensitivity, 0);
    if (sensitivity == 0) return false;
    // Sensitivity 1 also needs an answer: with consent 0 it is undecided, with consent 1 it is
    // decided.
    if (sensitivity == 1 && Prefs().GetInt(KeyForConsent, 0) == 0) return false;
    return true;
}

void ApplovinConsentChecker::Init(Finished done) {
    finished = std::move(done);
    int mine = ++waiting;
    auto& ads = AdManager::Instance();
    // The handler needs its own subscription id to remove itself, but the id is known only once
    // Add returns, so both share this slot.
    auto handler = std::make_shared<platform::Event<ConsentDialogState>::Id>();
    // Once: the SDK initialises once per run, and an older wait must not answer for this one.
    *handler = ads.OnAdMediationInitialized.Add([this, mine, handler](ConsentDialogState state) {
        AdManager::Instance().OnAdMediationInitialized.Remove(*handler);
        // After two Init calls waiting is 2: the handler with mine 1 just unsubscribes, and the
        // one with mine 2 answers.
        if (mine == waiting) OnSdkInitialized(state);
    });
}

void ApplovinConsentChecker::OnSdkInitialized(ConsentDialogState state) {
    // A copy, because the callback may call Init again and replace the member while it runs.
    Finished done = finished;
    switch (state) {
        case ConsentDialogState::Unknown:
            if (done) done(true);
            return;
        case ConsentDialogState::DoesNotApply:
            Prefs().SetInt(KeyForSensitivity, 1);
            Prefs().Flush();
            if (done) done(true);
            return;
        case ConsentDialogState::Applies:
            Prefs().SetInt(KeyForSensitivity, 1);
            Prefs().Flush();
            // A stored yes to the maker is passed on to the network; without it, false makes the
            // consent manager show its dialog.
            if (ConsentManager::Instance().IsConsentedToOrvalia() == Ternary::True) {
                SetUserConsent();
                if (done) done(true);
            } else if (done) {
                done(false);
            }
            return;
    }
}

void ApplovinConsentChecker::SetUserConsent() {
    AdManager::Instance().SetHasUserConsent(true);
    Prefs().SetInt(KeyForConsent, 1);
    Prefs().Flush();
}

void ApplovinConsentChecker::Reset() { Prefs().DeleteKey(KeyForConsent); }

std::string ApplovinConsentChecker::GetSensitivity() { return ToString(TernaryFromInt(Prefs().GetInt(KeyForSensitivity, 0))); }
std::string ApplovinConsentChecker::GetConsent() { return ToString(TernaryFromInt(Prefs().GetInt(KeyForConsent, 0))); }

MopubConsentChecker& MopubConsentChecker::Instance() {
    static thread_local MopubConsentChecker checker;
    return checker;
}

AdmobConsentChecker& AdmobConsentChecker::Instance() {
    static thread_local AdmobConsentChecker checker;
    return checker;
}

void AdmobConsentChecker::SetAdConsent(bool personalized) { platform::ConsentBridge::SetAdPersonalized(personalized); }

}  // namespace Mabble
