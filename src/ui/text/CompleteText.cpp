/*
 * Shows and hides a banner's listed parts as a group and triggers its animation.
 */
#include "ui/text/CompleteText.h"

#include "platform/core/SceneObject.h"

namespace Vornik {

PLATFORM_COMPONENT(CompleteText)

void CompleteText::Fields(platform::FieldVisitor& v) {
    UiParts::Fields(v);
    v("partsList", partsList);
}

void CompleteText::OnCreate() {
    animator_ = gameObject()->GetComponent<platform::Animator>();
    UiParts::OnCreate();
}

void CompleteText::OnActivate() {
    UiParts::OnActivate();
    Hide();
}

void CompleteText::Show() {
    // Empty entries in the list are skipped.
    for (auto& p : partsList)
        if (p) p->Show();
}

void CompleteText::Hide() {
    for (auto& p : partsList)
        if (p) p->Hide();
}

void CompleteText::PlayAnimation() {
    // Shown first, so the animation plays on visible parts; without an animator they simply
    // appear.
    Show();
    if (animator_) animator_->SetTrigger("Show");
}

}  // namespace Vornik
