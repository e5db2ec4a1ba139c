/*
 * Builds the per-thread manager with its set of adapters and fans every event out to them. An
 * event is first written to the trace with its parameters as JSON, then offered to the adapters in
 * the order they were added. Sending does not depend on Activate having run.
 */
#include "sdk/analytics/AnalyticsManager.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Trace.h"
#include "sdk/analytics/AnalyticsServices.h"
#include "sdk/analytics/BackEndAdapters.h"

namespace Mabble {
namespace {
thread_local std::unique_ptr<AnalyticsManager> instance;
}

AnalyticsManager& AnalyticsManager::Instance() {
    // The build type is consulted only when the manager is made; after ResetInstance the next call
    // makes a new one.
    if (!instance) instance = platform::Application::IsDevelopmentBuild() ? CreateForDebug() : CreateForRelease();
    return *instance;
}

void AnalyticsManager::ResetInstance() { instance.reset(); }

std::unique_ptr<AnalyticsManager> AnalyticsManager::CreateForDebug() {
    auto manager = std::make_unique<AnalyticsManager>();
    manager->AddAdapter(std::make_shared<LogAnalyticsAdapter>());
    return manager;
}

std::unique_ptr<AnalyticsManager> AnalyticsManager::CreateForRelease() {
    auto manager = std::make_unique<AnalyticsManager>();
    manager->AddAdapter(std::make_shared<LogAnalyticsAdapter>());
    manager->AddAdapter(TenjinAdapter::CreateDefault());
    manager->AddAdapter(FirebaseAnalyticsAdapter::CreateDefault());
    manager->AddAdapter(FacebookAnalyticsAdapter::CreateDefault());
    manager->AddAdapter(EngineAnalyticsAdapter::CreateDefault());
    return manager;
}

void AnalyticsManager::AddAdapter(std::shared_ptr<AnalyticsAdapter> adapter) {
    if (adapter) adapters.push_back(std::move(adapter));
}

void AnalyticsManager::RemoveAdapter(const std::shared_ptr<AnalyticsAdapter>& adapter) {
    std::erase(adapters, adapter);
}

void AnalyticsManager::Activate(bool isConsented) {
    isActivated = true;
    // The loop walks a copy, so an adapter that adds or removes adapters during the call cannot
    // invalidate the iteration, and the copied pointers keep each one alive.
    auto current = adapters;
    for (auto& adapter : current) adapter->Activate(isConsented);
    // Must follow the loop: SetDeeplink requires the attribution and general analytics services,
    // which the adapters' Activate calls start.
    AnalyticsServices::Instance().SetDeeplink();
}

bool AnalyticsManager::_SendEvent(const IEventKey& key, const std::vector<EventValue>& parameters) {
    nlohmann::json params = nlohmann::json::object();
    // Names and values are paired by position, stopping at the shorter list.
    for (std::size_t i = 0; i < parameters.size() && i < key.ParameterNames().size(); ++i)
        params[key.ParameterNames()[i]] = std::visit([](const auto& v) { return nlohmann::json(v); }, parameters[i]);
    platform::Trace::Write("analytics", {{"name", key.EventName()}, {"params", params}});
    bool any = false;
    auto current = adapters;
    // The call stands left of ||, so a true result from one adapter does not short-circuit the
    // ones after it.
    for (auto& adapter : current) any = adapter->_SendEvent(key, parameters) || any;
    return any;
}

}  // namespace Mabble
