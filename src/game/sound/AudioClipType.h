/*
 * Numbers the kinds of sound and pairs each with a text name through a specialisation of
 * platform::EnumNames.
 */
#pragma once
// The game's sounds.
#include <vector>

#include "platform/core/Fields.h"

enum class AudioClipType : int {
    Knock = 0,
    Cut = 1,
    Explode = 2,
    Coin = 3,
    Button = 4,
    Clear = 5,
    Praise = 6,
    Music = 7,
};

// A new kind needs a row here as well as a number above, or this table has no name for it.
template <>
struct platform::EnumNames<AudioClipType> {
    static inline const std::vector<std::pair<AudioClipType, const char*>> names{
        {AudioClipType::Knock, "Knock"},     {AudioClipType::Cut, "Cut"},
        {AudioClipType::Explode, "Explode"}, {AudioClipType::Coin, "Coin"},
        {AudioClipType::Button, "Button"},   {AudioClipType::Clear, "Clear"},
        {AudioClipType::Praise, "Praise"},   {AudioClipType::Music, "Music"}};
};
