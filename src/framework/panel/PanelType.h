#pragma once
// The game's screens, by the key the panel switcher files them under.
#include <string>

#include "platform/core/Fields.h"

namespace Vornik {

enum class PanelType : int {
    Title = 0,
    Game = 1,
    Continue = 2,
    LevelClear = 3,
    Shop = 4,
    NewSkinNotify = 5,
    ChestRoom = 6,
    BoxRoom = 7,
};

// "Title", "Game", ...; the number for a value without a name.
std::string PanelTypeName(PanelType type);

}  // namespace Vornik

template <>
struct platform::EnumNames<Vornik::PanelType> {
    using P = Vornik::PanelType;
    static inline const std::vector<std::pair<P, const char*>> names{
        {P::Title, "Title"},           {P::Game, "Game"},      {P::Continue, "Continue"},
        {P::LevelClear, "LevelClear"}, {P::Shop, "Shop"},      {P::NewSkinNotify, "NewSkinNotify"},
        {P::ChestRoom, "ChestRoom"},   {P::BoxRoom, "BoxRoom"}};
};
