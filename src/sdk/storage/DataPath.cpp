/*
 * Answers every request for the persistent folder through one shared object that asks
 * platform::DataFolder anew each time.
 */
#include "sdk/storage/DataPath.h"

#include "platform/storage/DataFolder.h"

namespace Mabble {

const PersistentDataPath& PersistentDataPath::Instance() {
    static const PersistentDataPath instance;
    return instance;
}

std::filesystem::path PersistentDataPath::Path() const {
    return platform::DataFolder::Path();
}

}  // namespace Mabble
