/*
 * Takes the preference password and salt from build macros, checks their form while compiling and
 * hands them out as views.
 */
#include "sdk/storage/PreferenceSecret.h"

#if !defined(PINCUT_PREFS_PASSWORD) || !defined(PINCUT_PREFS_SALT)
#error "PINCUT_PREFS_PASSWORD and PINCUT_PREFS_SALT come from the build configuration"
#endif

namespace Mabble::PreferenceSecret {

namespace {
// Must stay constexpr for the static_asserts below. Comparing ranges directly also keeps the
// locale out of the answer.
constexpr bool IsLettersAndDigits(std::string_view text) {
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}
constexpr std::string_view kPassword = PINCUT_PREFS_PASSWORD;
constexpr std::string_view kSalt = PINCUT_PREFS_SALT;
// A wrong length or character stops the build here, before any entry could be written with it.
static_assert(kPassword.size() == 24 && IsLettersAndDigits(kPassword),
              "the preference password must be 24 ASCII letters and digits");
static_assert(kSalt.size() == 24 && IsLettersAndDigits(kSalt),
              "the preference salt must be 24 ASCII letters and digits");
}  // namespace

std::string_view Password() {
    return kPassword;
}
std::string_view Salt() {
    return kSalt;
}

}  // namespace Mabble::PreferenceSecret
