/*
 * Shows and hides the parts below it as one group. OnCreate gathers them into partsList, and every
 * later show or hide walks that list, so a part added afterwards stays out of it.
 */
#include "ui/text/Dialog.h"

#include "platform/core/SceneObject.h"

namespace Vornik {

PLATFORM_COMPONENT(Dialog)

void Dialog::Fields(platform::FieldVisitor& v) {
    v("messageText", messageText);
    v("isShow", isShow);
}

void Dialog::OnCreate() {
    partsList.clear();
    for (UiParts* parts : gameObject()->GetComponentsInChildren<UiParts>(true)) partsList.emplace_back(parts);
}

void Dialog::OnStart() {
    if (!isShow) Hide();
}

// Leaves isShow as it was; a subclass that relies on the flag clears it itself.
void Dialog::Hide() {
    for (auto& p : partsList)
        if (p) p->Hide();
}

void Dialog::Show() {
    isShow = true;
    for (auto& p : partsList)
        if (p) p->Show();
}

void Dialog::Show(const std::string& message) {
    if (messageText) messageText->UpdateText(AlignMessage(message));
    Show();
}

std::string Dialog::AlignMessage(const std::string& targetStr) {
    if (targetStr.find(kBreakMarker) == std::string::npos) return targetStr;
    std::string out;
    size_t from = 0;
    // "A ¥n B" copies "A", adds the newline and resumes after the marker, giving "A\nB" without
    // the marker's spaces.
    for (size_t at; (at = targetStr.find(kBreakMarker, from)) != std::string::npos;
         from = at + kBreakMarker.size()) {
        out.append(targetStr, from, at - from);
        out += '\n';
    }
    out.append(targetStr, from, std::string::npos);
    return out;
}

}  // namespace Vornik
