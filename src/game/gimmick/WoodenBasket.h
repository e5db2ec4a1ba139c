#pragma once
// An open wooden basket: it breaks as a wooden box does, except for bodies inside it, so a ball
// dropped in stays in, however hard it lands.
#include "game/gimmick/WoodenBox.h"

class WoodenBasket : public WoodenBox {
  public:
    PLATFORM_COMPONENT_NAME(WoodenBasket)

  protected:
    // Inside: the touching collider overlaps a sphere at the basket's centre as wide as its x scale.
    bool Ignores(const platform::Collision& collision) const override;
};
