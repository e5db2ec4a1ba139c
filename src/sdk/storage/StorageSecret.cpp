/*
 * Takes the object storage password from a build macro, checks it while compiling and hands it out
 * as a view.
 */
#include "sdk/storage/StorageSecret.h"

#if !defined(PINCUT_STORAGE_PASSWORD)
#error "PINCUT_STORAGE_PASSWORD comes from the build configuration"
#endif

namespace Mabble::StorageSecret {

namespace {
constexpr std::string_view kPassword = PINCUT_STORAGE_PASSWORD;
// Space is excluded. Bytes outside ASCII fail whether char is signed (negative, below space) or
// unsigned (above '~').
constexpr bool IsPrintable(std::string_view text) {
    for (char c : text)
        if (c <= ' ' || c > '~') return false;
    return true;
}
static_assert(kPassword.size() == 20 && IsPrintable(kPassword),
              "the object storage password must be 20 printable ASCII characters");
}  // namespace

std::string_view Password() {
    return kPassword;
}

}  // namespace Mabble::StorageSecret
