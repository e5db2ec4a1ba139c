/*
 * Keeps at most one playing routine. Play stops the previous one, sets the clip and starts
 * PlayRoutine, which clears currentRoutine when playback ends; IsRunning reads that id.
 */
#include "sdk/device/UIVideoPlayer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

namespace Mabble {

PLATFORM_COMPONENT(UIVideoPlayer)

void UIVideoPlayer::OnCreate() {
    rawImage = gameObject()->GetComponent<platform::ui::RawImage>();
    player = gameObject()->GetComponent<platform::VideoPlayer>();
}

void UIVideoPlayer::OnStart() {
    if (rawImage) rawImage->color = glm::vec4(1.0f);
}

void UIVideoPlayer::Play(const std::string& clip, std::function<void()> onPlayStart) {
    // Comes before the player check, so an old routine is stopped even when the player is gone.
    Stop();
    if (!player) return;
    player->clip = clip;
    currentRoutine = StartRoutine(PlayRoutine(std::move(onPlayStart)));
}

void UIVideoPlayer::Play() {
    if (player) Play(player->clip, nullptr);
}

void UIVideoPlayer::Stop() {
    if (currentRoutine) StopRoutine(currentRoutine);
    currentRoutine = {};
    if (player) player->Stop();
}

platform::Routine UIVideoPlayer::PlayRoutine(std::function<void()> onPlayStart) {
    player->Prepare();
    // The player can be destroyed during a wait, so the reference is tested again after each one
    // before it is used.
    while (player && !player->IsPrepared()) {
        co_await platform::Wait(waitTime);
        if (player) player->Prepare();
    }
    if (!player) co_return;
    if (rawImage) rawImage->texture = platform::Asset<platform::Texture>(player->clip, player->texture());
    player->Play();
    if (onPlayStart) onPlayStart();
    while (player && player->IsPlaying()) co_await platform::NextFrame();
    currentRoutine = {};
}

}  // namespace Mabble
