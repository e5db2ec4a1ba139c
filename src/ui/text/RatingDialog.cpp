/*
 * Takes a star rating or a postponement from buttons. Request opens the dialog; both answers write
 * a trace line and end in Close. The inherited isShow guards them: Show sets it, Close clears it.
 */
#include "ui/text/RatingDialog.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"
#include "ui/parts/TextParts.h"

namespace Vornik {

PLATFORM_COMPONENT(RatingDialog)

void RatingDialog::Fields(platform::FieldVisitor& v) {
    Dialog::Fields(v);
    v("stars", stars);
    v("laterButton", laterButton);
    v("litColor", litColor);
    v("unlitColor", unlitColor);
}

void RatingDialog::OnCreate() {
    Dialog::OnCreate();
    // A wrong count is only logged: a sixth button would still be wired, and Rate would drop its
    // 6.
    if (static_cast<int>(stars.size()) != kMaxStars)
        platform::Log::Error("RatingDialog on '" + gameObject()->name() + "': " + std::to_string(stars.size()) +
                             " stars, not " + std::to_string(kMaxStars));
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->onClick.Add([this, count = static_cast<int>(i) + 1] { Rate(count); });
    if (laterButton) laterButton->onClick.Add([this] { Later(); });
}

void RatingDialog::OnStart() {
    // Close, unlike the base class's Hide, also deactivates the object.
    if (!isShow) Close();
}

void RatingDialog::Request() {
    // Undoes the deactivation made by Close.
    gameObject()->SetActive(true);
    Show();
    LightStars(0);
    platform::Trace::Write("rating", {{"action", "shown"}});
}

void RatingDialog::Rate(int count) {
    // Once an answer has closed the dialog, a further press changes neither the rating nor the
    // trace.
    if (!isShow || count < 1 || count > kMaxStars) return;
    rating = count;
    LightStars(count);
    platform::Trace::Write("rating", {{"action", "rated"}, {"stars", count}});
    Close();
}

void RatingDialog::Later() {
    if (!isShow) return;
    platform::Trace::Write("rating", {{"action", "later"}});
    Close();
}

void RatingDialog::Close() {
    isShow = false;
    Hide();
    gameObject()->SetActive(false);
}

void RatingDialog::LightStars(int count) {
    // A count of 3 lights indexes 0 to 2; 0 lights none.
    for (size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        if (auto* glyph = stars[i]->gameObject()->GetComponentInChildren<TextParts>(true))
            glyph->ChangeTextColor(static_cast<int>(i) < count ? litColor : unlitColor);
    }
}

}  // namespace Vornik
