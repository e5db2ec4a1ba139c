#pragma once
// The data asset mapping the game's sounds to their clips (assets/sounds/SoundTable.json).
#include <memory>
#include <string>
#include <vector>

#include "game/sound/AudioClipType.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Asset.h"
#include "platform/core/DataAsset.h"

struct SoundInfo {
    AudioClipType type = AudioClipType::Knock;
    platform::Asset<platform::AudioClip> clip;
    void Fields(platform::FieldVisitor& v) {
        v("type", type);
        v("clip", clip);
    }
};

struct SoundTable {
    std::vector<SoundInfo> soundList;
    void Fields(platform::FieldVisitor& v) { v("soundList", soundList); }
    static std::shared_ptr<SoundTable> LoadAsset(const std::string& path) {
        return platform::LoadFieldsAsset<SoundTable>(path);
    }
    // The clip of the first entry of that type; empty when there is none.
    platform::Asset<platform::AudioClip> GetSound(AudioClipType type) const {
        for (const auto& info : soundList)
            if (info.type == type) return info.clip;
        return {};
    }
};
