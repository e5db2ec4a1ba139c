/*
 * Returns the key compiled in through the PINCUT_AD_SDK_KEY macro.
 */
#include "sdk/ads/AdSdkKey.h"

namespace Mabble {
const char* AdSdkKey() { return PINCUT_AD_SDK_KEY; }
}  // namespace Mabble
