/*
 * Holds process-wide facts about the application. The identifier is a static string that starts as
 * DefaultIdentifier until SetIdentifier replaces it, the two build flags are atomics that start as
 * false, and the start time is taken once, when this file's statics are initialised.
 */
#include "platform/core/Application.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace platform {
namespace {
std::mutex identifierMutex;
std::string& IdentifierStorage() {
    static std::string identifier = Application::DefaultIdentifier;
    return identifier;
}
std::atomic<bool> developmentBuild{false};
std::atomic<bool> editor{false};
// steady_clock never runs backwards, so a change of the system time does not disturb
// SecondsSinceStart.
const auto processStart = std::chrono::steady_clock::now();
}  // namespace

const std::string& Application::Identifier() {
    std::lock_guard lock(identifierMutex);
    return IdentifierStorage();
}

void Application::SetIdentifier(std::string identifier) {
    std::lock_guard lock(identifierMutex);
    IdentifierStorage() = std::move(identifier);
}

// The preprocessor picks the branch, so the answer is fixed when the program is built.
std::string Application::PlatformName() {
#if defined(__ANDROID__)
    return "android";
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    return "ios";
#else
    return "";
#endif
}

bool Application::IsDevelopmentBuild() { return developmentBuild.load(); }
void Application::SetDevelopmentBuild(bool development) { developmentBuild = development; }
bool Application::IsEditor() { return editor.load(); }
void Application::SetEditor(bool value) { editor = value; }

double Application::SecondsSinceStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
}

}  // namespace platform
