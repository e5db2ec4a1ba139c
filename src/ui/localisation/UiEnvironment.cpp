/*
 * Holds one non-owning environment pointer per thread; it starts null, and whoever installs an
 * environment must clear it before that object dies.
 */
#include "ui/localisation/UiEnvironment.h"

namespace Vornik {

namespace {
const UiEnvironment*& Slot() {
    static thread_local const UiEnvironment* current = nullptr;
    return current;
}
}  // namespace

const UiEnvironment* UiEnvironment::Current() {
    return Slot();
}
void UiEnvironment::SetCurrent(const UiEnvironment* environment) {
    Slot() = environment;
}

}  // namespace Vornik
