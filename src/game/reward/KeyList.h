#pragma once
// The row of three chest-key slots. The count it shows is the stored key count; a key handed over
// is stored at once, so a key earned is never lost to a closed game.
#include <vector>

#include "game/reward/KeyIcon.h"
#include "platform/core/Ref.h"
#include "ui/parts/ImageParts.h"

class KeyList : public Vornik::ImageParts {
  public:
    PLATFORM_COMPONENT_NAME(KeyList)

    void Fields(platform::FieldVisitor& v) override;

    // Shows the row with the stored count of keys lit.
    void Prepare();
    // Lights `amount` more keys (at most three in all) and stores the count.
    void Increase(int amount);
    // Dims the last lit key; the count is not stored.
    void Use();
    // Every lit key plays its squash again.
    void ShowKeys();

    int KeyCount() const { return keyCount; }

    // The three slots, in order.
    std::vector<platform::Ref<KeyIcon>> keyIconList;

  private:
    int keyCount = 0;
};
