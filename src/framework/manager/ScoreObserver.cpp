#include "framework/manager/ScoreObserver.h"

#include "framework/manager/ScoreManager.h"
#include "platform/core/Log.h"

namespace Vornik {

PLATFORM_COMPONENT(ScoreObserver)

namespace {
// A position handed over as any of the vector types callers have at hand.
bool ReadPosition(const std::any& value, glm::vec3& out) {
    if (auto* p = std::any_cast<glm::vec3>(&value)) {
        out = *p;
        return true;
    }
    if (auto* p = std::any_cast<glm::vec2>(&value)) {
        out = glm::vec3(*p, 0.0f);
        return true;
    }
    platform::Log::Warning("ScoreObserver: the position of an added score is not a vector; it is not shown");
    return false;
}

std::string ReadMessage(const std::any& value) {
    if (auto* s = std::any_cast<std::string>(&value)) return *s;
    if (auto* s = std::any_cast<const char*>(&value)) return *s ? *s : "";
    return {};
}
}  // namespace

std::string ScoreObserver::AddValueText(int amount, const std::string& message) {
    std::string value = "+" + std::to_string(amount);
    return message.empty() ? value : message + "\n" + value;
}

void ScoreObserver::Notify() {
    ScoreManager* score = ScoreManager::Instance();
    if (score) scoreText.SetText(std::to_string(score->CurrentScore()));
}

void ScoreObserver::Notify(const std::any& worldPos) {
    Notify(worldPos, std::any(std::string()));
}

void ScoreObserver::Notify(const std::any& worldPos, const std::any& message) {
    Notify();
    ScoreManager* score = ScoreManager::Instance();
    glm::vec3 position;
    if (!score || score->AdditionalScore() == 0 || !ReadPosition(worldPos, position)) return;
    ShowAddValue(AddValueText(score->AdditionalScore(), ReadMessage(message)), position);
}

void ScoreObserver::ShowAddValue(const std::string& text, const glm::vec3& worldPos) {
    lastAddText = text;
    onShowAddValue.Raise(lastAddText, worldPos);
}

}  // namespace Vornik
