#pragma once
// The lucky box room, shown before the level-clear screen of a level whose lucky box was picked up:
// the box drops in; a rewarded video opens it (and the level-clear screen then shows no
// interstitial); declining leads on with interstitials allowed.
#include "game/reward/EmptyBox.h"
#include "game/skin/PreviewStudio.h"
#include "platform/core/Asset.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "ui/parts/ButtonParts.h"
#include "ui/parts/ImageParts.h"
#include "ui/parts/RawImageParts.h"

class BoxRoom : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(BoxRoom)

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroy() override;
    void Activate();
    void Deactivate();
    void OnTapOpenButton();
    void OpenBox();
    void OnTapOKButton();
    void OnTapNoThanksButton();

    bool IsOpened() const { return opened; }
    EmptyBox* Box() const { return emptyBox.get(); }

    platform::Asset<platform::Template> boxTemplate;
    platform::Ref<Vornik::ButtonParts> okButton, openButton, noThanksButton;
    platform::Ref<Vornik::ImageParts> background;
    platform::Ref<Vornik::RawImageParts> roomView;
    platform::Ref<BackGlow> glow;  // behind the box, handed to it

  private:
    platform::Routine OpeningShow();
    platform::Routine OpenSequence();
    void ToLevelClear();
    platform::Ref<EmptyBox> emptyBox;
    PreviewStudio studio;
    platform::RoutineId opening;
    bool opened = false;
    bool leaving = false;
};
