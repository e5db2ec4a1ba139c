/*
 * Writes the score into a label and pops up a short-lived text for added points. Notify pulls the
 * numbers from the ScoreManager singleton, so the manager must update them before it notifies. The
 * overloads with a position refresh the label first, then build the text, announce it through
 * onShowAddValue and, if the spawner yields a text part, place it, show it and shrink it.
 * lastAddText holds the latest such text even when nothing could be spawned.
 */
#include "framework/manager/ScoreObserver.h"

#include "framework/manager/ScoreManager.h"
#include "framework/panel/PanelSwitcher.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/render/Camera.h"
#include "ui/parts/TextParts.h"

namespace Vornik {

PLATFORM_COMPONENT(ScoreObserver)

namespace {
// A position handed over as any of the vector types callers have at hand.
bool ReadPosition(const std::any& value, glm::vec3& out) {
    // any_cast matches the exact stored type, so each accepted vector type needs its own test; a
    // vec2 gets z = 0.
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
    // A string literal put in a std::any is held as const char*. A null pointer must not reach
    // std::string, so it counts as an empty message.
    if (auto* s = std::any_cast<const char*>(&value)) return *s ? *s : "";
    return {};
}

// The game screen's panel, when the scene has one.
Panel* GamePanel() {
    PanelSwitcher* switcher = PanelSwitcher::Instance();
    if (!switcher) return nullptr;
    auto it = switcher->panels().find(PanelType::Game);
    return it != switcher->panels().end() ? it->second.get() : nullptr;
}
}  // namespace

void ScoreObserver::Fields(platform::FieldVisitor& v) {
    scoreText.Fields("scoreText", v);
    v("addScoreTextSpawner", addScoreTextSpawner);
}

void ScoreObserver::OnCreate() {
    Panel* game = GamePanel();
    if (!scoreText.label) {
        if (platform::SceneObject* obj = platform::Instantiate(platform::Resources::Load<platform::Template>(kScoreTextTemplate))) {
            if (auto* parts = obj->GetComponent<UiParts>()) {
                // Joined to the panel first, so that the scale and the 275-unit drop are applied
                // under the new parent; the label then also shows and hides with the game screen.
                if (game) game->AddParts(parts);
                parts->ChangeScale(glm::vec3(1.0f));
                parts->MovePositionOnAnchor(parts->MyAnchoredPos() - glm::vec2(0.0f, kScoreTextDrop));
            }
            scoreText.label = obj->GetComponent<platform::ui::Text>();
        }
    }
    if (!addScoreTextSpawner) {
        platform::Transform* under = game ? &game->transform() : nullptr;
        if (platform::SceneObject* obj = platform::Instantiate(platform::Resources::Load<platform::Template>(kSpawnerTemplate), under)) {
            obj->transform().SetLocalScale(glm::vec3(1.0f));
            addScoreTextSpawner = obj->GetComponent<Spawner>();
            if (addScoreTextSpawner)
                addScoreTextSpawner->Init(ObjectType::Null, platform::Resources::Load<platform::Template>(kAddScoreTextTemplate));
        }
    }
}

std::string ScoreObserver::AddValueText(int amount, const std::string& message) {
    std::string value = "+" + std::to_string(amount);
    return message.empty() ? value : message + "\n" + value;
}

void ScoreObserver::Notify() {
    ScoreManager* score = ScoreManager::Instance();
    if (score) scoreText.SetText(std::to_string(score->CurrentScore()));
}

void ScoreObserver::Notify(const std::any& worldPos) {
    Notify();
    ScoreManager* score = ScoreManager::Instance();
    glm::vec3 position;
    // An added amount of 0 refreshes the label but floats nothing, and the position is not even
    // read.
    if (!score || score->AdditionalScore() == 0 || !ReadPosition(worldPos, position)) return;
    ShowAddValue(score->AdditionalScore(), position);
}

void ScoreObserver::Notify(const std::any& worldPos, const std::any& message) {
    Notify();
    ScoreManager* score = ScoreManager::Instance();
    glm::vec3 position;
    if (!score || score->AdditionalScore() == 0 || !ReadPosition(worldPos, position)) return;
    ShowAddValue(AddValueText(score->AdditionalScore(), ReadMessage(message)), position);
}

TextParts* ScoreObserver::SpawnAddText(const glm::vec3& worldPos) {
    if (!addScoreTextSpawner) return nullptr;
    platform::SceneObject* obj = addScoreTextSpawner->Spawn();
    if (!obj) return nullptr;
    auto* parts = obj->GetComponent<TextParts>();
    if (!parts) {
        platform::Log::Error("ScoreObserver: the add-score text '" + obj->name() + "' has no TextParts");
        return nullptr;
    }
    platform::Camera* camera = platform::Camera::main();
    // With no main camera the world coordinates are used as screen coordinates.
    glm::vec3 screen = camera ? camera->WorldToScreenPoint(worldPos) : worldPos;
    parts->MovePosition(glm::vec2(screen));
    // A text tilted by an earlier show would otherwise keep its angle.
    parts->Rotate(glm::vec3(0.0f));
    return parts;
}

void ScoreObserver::ShowAddValue(int amount, const glm::vec3& worldPos) {
    lastAddText = AddValueText(amount);
    // Raised before spawning, so listeners hear of the amount even when no text can be made.
    onShowAddValue.Raise(lastAddText, worldPos);
    if (TextParts* parts = SpawnAddText(worldPos)) {
        parts->ChangeScale(glm::vec3(1.0f));
        ShowAndFade(parts, lastAddText, 0.75f, 0.2f);
    }
}

void ScoreObserver::ShowAddValue(const std::string& text, const glm::vec3& worldPos) {
    lastAddText = text;
    onShowAddValue.Raise(lastAddText, worldPos);
    TextParts* parts = SpawnAddText(worldPos);
    if (!parts) return;
    // Set before ShowAndFade, which reads the part's scale and holds it.
    parts->ChangeScale(glm::vec3(0.8f));
    parts->Rotate(glm::vec3(0.0f, 0.0f, std::uniform_real_distribution<float>(-10.0f, 10.0f)(random)));
    ShowAndFade(parts, lastAddText, 1.0f, 0.1f);
    // After the show starts: an inactive object runs no tween.
    glm::vec2 from(parts->MyWorldPos());
    platform::AnimationCurve shape = parts->movementCurve ? *parts->movementCurve : platform::AnimationCurve::Linear(0, 0, 1, 1);
    parts->MoveWorldPosition(shape, from + glm::vec2(0.0f, 60.0f), 0.25f);
}

void ScoreObserver::ShowAndFade(TextParts* parts, const std::string& text, float duration, float fadeTime) {
    parts->UpdateText(text);
    parts->Activate();
    glm::vec3 scale = parts->LocalScale();
    // The tween from a scale to the same scale changes nothing visible and serves as a timer; its
    // end starts the shrink, whose end deactivates the part. A text from the int overload thus
    // lasts about 0.75 + 0.2 = 0.95 seconds, one from the string overload 1.0 + 0.1 = 1.1.
    parts->ChangeScale(scale, scale, duration, [parts, fadeTime] {
        parts->ChangeScale(glm::vec3(0.0f, 0.0f, 1.0f), fadeTime, [parts] { parts->Deactivate(); });
    });
}

}  // namespace Vornik
