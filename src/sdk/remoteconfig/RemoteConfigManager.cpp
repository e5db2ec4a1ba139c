/*
 * Fetches values from the remote configuration service, activates them and copies them into bound
 * component members. The fetch overloads all end in Fetch, whose answer arrives on the service's
 * thread and is passed through MainThreadActionContainer to the main thread before the caller
 * hears of it. ActivateFetched then refreshes the bindings that RegisterRemoteConfigValuesInScene
 * made. The A/B test path adds a state on top, so that listeners added before or after the answer
 * are both told.
 */
#include "sdk/remoteconfig/RemoteConfigManager.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"
#include "platform/services/RemoteConfigService.h"
#include "sdk/device/ApplicationStatusDetector.h"
#include "sdk/device/MainThreadActionContainer.h"
#include "sdk/remoteconfig/RemoteConfigurable.h"

namespace Mabble {
namespace {

using Service = platform::RemoteConfigService;

Service& service() { return Service::Instance(); }

void TraceState(const char* state, RemoteConfigManager::Error error = RemoteConfigManager::Error::None) {
    platform::Trace::Write("remote_config", {{"state", state}, {"error", ToString(error)}});
}

// Tells the caller `Timeout` once the time is up, unless the fetch has answered by then.
platform::Routine TimeoutRoutine(std::shared_ptr<std::atomic<bool>> answered, float seconds,
                                 RemoteConfigManager::Fetched fetched) {
    co_await platform::WaitRealtime(seconds);
    // The flag is set as soon as the service answers, so an answer still waiting in the queue also
    // silences the timeout. The fetch itself is not cancelled: an answer that comes after the
    // timeout is still delivered to fetched.
    if (answered->load()) co_return;
    TraceState("timeout", RemoteConfigManager::Error::Timeout);
    if (fetched) fetched(RemoteConfigManager::Error::Timeout);
}

platform::Routine DeveloperModeNotice() {
    co_await platform::Wait(10.0f);
    platform::Log::Info("RemoteConfigManager: developer mode is on, fetches ignore the cache.");
}

}  // namespace

const GameTimeSpan RemoteConfigManager::DefaultCacheExpiration = GameTimeSpan::CreateFromTotalHours(12);
const GameTimeSpan RemoteConfigManager::DefaultTimeout = GameTimeSpan::CreateFromTotalSeconds(30);

const char* ToString(RemoteConfigManager::Error error) {
    switch (error) {
        case RemoteConfigManager::Error::None: return "None";
        case RemoteConfigManager::Error::Timeout: return "Timeout";
        case RemoteConfigManager::Error::Canceled: return "Canceled";
        case RemoteConfigManager::Error::Faulted: return "Faulted";
    }
    return "Unknown";
}

void RemoteConfigManager::Init() {
    if (isInitialized) return;
    isInitialized = true;
    fetchStateForABTest = FetchStateForABTest::Idle;
    if (platform::Application::IsDevelopmentBuild()) {
        service().SetDeveloperMode(true);
        if (!platform::Application::IsEditor() && platform::Engine::TryCurrent())
            MainThreadActionContainer::AddActionOnUpdate(ActionContainer::RoutineFactory([] { return DeveloperModeNotice(); }));
    }
    if (platform::Engine::TryCurrent())
        if (auto* detector = ApplicationStatusDetector::Instance()) {
            // The quit event may outlive this manager. The weak pointer does not keep alive_
            // going, and the callback touches this only while the token can still be locked.
            std::weak_ptr<bool> alive = alive_;
            detector->OnQuit.Add([this, alive] {
                if (alive.lock()) ActivateFetched();
            });
        }
}

// Lets the getters tell a missing key from a present one, so that the caller's default is used for
// it. Each lookup searches the key list, and each miss logs a warning.
bool RemoteConfigManager::ContainsKey(const std::string& key) {
    auto keys = service().Keys();
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return true;
    platform::Log::Warningf("The remote configuration does not contain the key '{}'.", key);
    return false;
}

bool RemoteConfigManager::GetBool(const std::string& key, bool defaultValue) {
    return ContainsKey(key) ? service().GetBool(key) : defaultValue;
}

std::int32_t RemoteConfigManager::GetInt(const std::string& key, std::int32_t defaultValue) {
    // Keeps the low 32 bits; the unsigned step makes the cut well defined: 4294967301, which is
    // 2^32 + 5, gives 5.
    return ContainsKey(key) ? static_cast<std::int32_t>(static_cast<std::uint32_t>(service().GetLong(key)))
                            : defaultValue;
}

std::int64_t RemoteConfigManager::GetLong(const std::string& key, std::int64_t defaultValue) {
    return ContainsKey(key) ? service().GetLong(key) : defaultValue;
}

float RemoteConfigManager::GetFloat(const std::string& key, float defaultValue) {
    return ContainsKey(key) ? static_cast<float>(service().GetDouble(key)) : defaultValue;
}

double RemoteConfigManager::GetDouble(const std::string& key, double defaultValue) {
    return ContainsKey(key) ? service().GetDouble(key) : defaultValue;
}

std::string RemoteConfigManager::GetString(const std::string& key, const std::string& defaultValue) {
    return ContainsKey(key) ? service().GetString(key) : defaultValue;
}

GameTimeSpan RemoteConfigManager::GetCacheExpiration() const {
    // Zero in a development build overrides the configured cacheExpiration, but only for calls
    // that pass no expiration of their own.
    return platform::Application::IsDevelopmentBuild() ? GameTimeSpan::Zero : cacheExpiration;
}

void RemoteConfigManager::FetchAsync(Fetched fetched) { Fetch(GetCacheExpiration(), std::move(fetched), timeout); }

void RemoteConfigManager::FetchAsync(GameTimeSpan expiration, Fetched fetched) {
    Fetch(expiration, std::move(fetched), timeout);
}

void RemoteConfigManager::FetchAsync(GameTimeSpan expiration, GameTimeSpan span, Fetched fetched) {
    Fetch(expiration, std::move(fetched), span);
}

void RemoteConfigManager::Fetch(GameTimeSpan expiration, Fetched fetched, GameTimeSpan span) {
    // Shared so that it lives until both the service's callback and the timeout routine are done
    // with it; atomic because one thread writes it while another reads it.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    service().FetchAsync(expiration.ToTimeSpan(), [answered, fetched](Service::Outcome outcome) {
        // On the service's thread: only hand the outcome over.
        answered->store(true);
        Error error = outcome == Service::Outcome::Completed  ? Error::None
                      : outcome == Service::Outcome::Canceled ? Error::Canceled
                                                              : Error::Faulted;
        MainThreadActionContainer::AddActionOnUpdate([fetched, error] {
            TraceState(error == Error::None ? "fetched" : "failed", error);
            if (fetched) fetched(error);
        });
    });
    // A zero or negative span means no timeout is started.
    if (span.ToTimeSpan().count() > 0) {
        float seconds = static_cast<float>(span.ToTotalSeconds());
        MainThreadActionContainer::AddActionOnUpdate(ActionContainer::RoutineFactory(
            [answered, seconds, fetched] { return TimeoutRoutine(answered, seconds, fetched); }));
    }
}

void RemoteConfigManager::FetchAsyncAndActivateFetched(std::function<void(bool)> activated) {
    FetchAsyncAndActivateFetched(GetCacheExpiration(), timeout, std::move(activated));
}

void RemoteConfigManager::FetchAsyncAndActivateFetched(GameTimeSpan expiration, std::function<void(bool)> activated) {
    FetchAsyncAndActivateFetched(expiration, timeout, std::move(activated));
}

void RemoteConfigManager::FetchAsyncAndActivateFetched(GameTimeSpan expiration, GameTimeSpan span,
                                                       std::function<void(bool)> activated) {
    std::weak_ptr<bool> alive = alive_;
    // The fetch's error is not looked at: activation is tried after a timeout or failure too, and
    // activated gets the result of that activation. If the manager is gone, activated is not
    // called.
    Fetch(
        expiration,
        [this, alive, activated](Error) {
            if (!alive.lock()) return;
            bool result = ActivateFetched();
            if (activated) activated(result);
        },
        span);
}

bool RemoteConfigManager::ActivateFetched() {
    bool result = service().ActivateFetched();
    if (result) platform::Trace::Write("remote_config", {{"state", "activated"}, {"error", "None"}});
    // Runs even when the service activated nothing, so members are set again from whatever the
    // service now returns.
    for (auto& [key, binding] : remoteConfigBindings) binding->UpdateValue();
    return result;
}

void RemoteConfigManager::FetchAsyncAndActivateForABTest() { FetchAsyncAndActivateForABTest(GetCacheExpiration()); }

void RemoteConfigManager::FetchAsyncAndActivateForABTest(GameTimeSpan expiration) {
    // Only the Idle state lets a fetch through, and neither outcome leads back to it: a call after
    // an error does nothing, just like one during a fetch.
    if (!isABTesting || fetchStateForABTest != FetchStateForABTest::Idle) return;
    fetchStateForABTest = FetchStateForABTest::Fetching;
    std::weak_ptr<bool> alive = alive_;
    Fetch(
        expiration,
        [this, alive](Error error) {
            if (alive.lock()) OnABTestReport(error);
        },
        timeout);
}

// Runs on the main thread with the fetch's result. After a timeout it can run a second time when
// the service answers late, moving the state from Error to Fetched.
void RemoteConfigManager::OnABTestReport(Error error) {
    if (error != Error::None) {
        errorOnFetchedForABTest = error;
        fetchStateForABTest = FetchStateForABTest::Error;
    } else {
        fetchStateForABTest = FetchStateForABTest::Fetched;
        // Activated before the listeners are queued, so they find the new values.
        ActivateFetched();
    }
    // Without listeners the state is enough: AddFetchedForABTestEventListener answers a later one
    // from it.
    if (onFetchedForABTest.Empty()) return;
    std::weak_ptr<bool> alive = alive_;
    Error reported = error != Error::None ? errorOnFetchedForABTest : Error::None;
    // Raised from a queued action, so the manager may be gone by then; the error is copied, so a
    // later report cannot change it.
    MainThreadActionContainer::AddActionOnUpdate([this, alive, reported] {
        if (alive.lock()) onFetchedForABTest.Raise(reported);
    });
}

void RemoteConfigManager::AddFetchedForABTestEventListener(std::function<void()> onSuccess,
                                                           std::function<void(Error)> onFailure) {
    if (!onSuccess || !onFailure) {
        platform::Log::Error("Actions must not be null.");
        return;
    }
    // The answer is already known, so this listener gets an action of its own and is not added to
    // the event; a raise still in the queue therefore does not call it twice.
    if (fetchStateForABTest == FetchStateForABTest::Error) {
        Error error = errorOnFetchedForABTest;
        MainThreadActionContainer::AddActionOnUpdate([onFailure, error] { onFailure(error); });
        return;
    }
    if (fetchStateForABTest == FetchStateForABTest::Fetched) {
        MainThreadActionContainer::AddActionOnUpdate([onSuccess] { onSuccess(); });
        return;
    }
    onFetchedForABTest.Add([onSuccess, onFailure](Error e) {
        if (e == Error::None)
            onSuccess();
        else
            onFailure(e);
    });
}

void RemoteConfigManager::RegisterRemoteConfigValuesInCurrentScene() {
    if (auto* engine = platform::Engine::TryCurrent()) RegisterRemoteConfigValuesInScene(engine->scene());
}

void RemoteConfigManager::RegisterRemoteConfigValuesInScene(platform::Scene& scene) {
    for (platform::SceneObject* root : scene.RootObjects()) {
        // Only components on the root objects are looked at; one on a child object is not bound.
        for (const auto& component : root->components()) {
            auto* configurable = dynamic_cast<RemoteConfigurable*>(component.get());
            if (!configurable) continue;
            // Guards the raw member pointers below: the reference turns false once the component
            // is destroyed, and the setters then leave the memory alone.
            platform::Ref<platform::Component> owner(component.get());
            RemoteConfigValueList list([this, owner](const std::string&, const std::string& key,
                                                     RemoteConfigValueList::Member member) {
                std::unique_ptr<RemoteConfigBinding> binding;
                // Each setter writes only while its component lives.
                std::visit(
                    [&](auto* field) {
                        using F = std::remove_pointer_t<decltype(field)>;
                        // Four binding types cover the members: float is carried as double and
                        // int32 as int64, then cast back when written. The current member value
                        // becomes the default, so an int holding 3 gets DefaultValue 3 and is
                        // written 3 again.
                        if constexpr (std::is_same_v<F, bool>) {
                            binding = std::make_unique<RemoteConfigBindingBool>(
                                key, *field, [](const std::string& k) { return service().GetBool(k); },
                                [owner, field](const bool& v) { if (owner) *field = v; });
                        } else if constexpr (std::is_same_v<F, float> || std::is_same_v<F, double>) {
                            binding = std::make_unique<RemoteConfigBindingDouble>(
                                key, static_cast<double>(*field), [](const std::string& k) { return service().GetDouble(k); },
                                [owner, field](const double& v) { if (owner) *field = static_cast<F>(v); });
                        } else if constexpr (std::is_same_v<F, std::int32_t> || std::is_same_v<F, std::int64_t>) {
                            binding = std::make_unique<RemoteConfigBindingLong>(
                                key, static_cast<std::int64_t>(*field), [](const std::string& k) { return service().GetLong(k); },
                                [owner, field](const std::int64_t& v) {
                                    if (owner) *field = static_cast<F>(v);
                                });
                        } else {
                            binding = std::make_unique<RemoteConfigBindingString>(
                                key, *field, [](const std::string& k) { return service().GetString(k); },
                                [owner, field](const std::string& v) { if (owner) *field = v; });
                        }
                    },
                    member);
                // A key used twice keeps the last binding: if two components bind one key with
                // values 3 and 5, the default becomes 5 and the first member is no longer updated.
                remoteConfigBindings[key] = std::move(binding);
            });
            configurable->RemoteConfigValues(list);
        }
    }
    SetDefaults();
}

void RemoteConfigManager::SetDefaults() {
    // Bindings from earlier calls skip this, but their entries are still in defaults, so the
    // service gets the full table each time.
    for (auto& [key, binding] : remoteConfigBindings) binding->RegisterSelfWith(defaults);
    service().SetDefaults(defaults);
}

}  // namespace Mabble
