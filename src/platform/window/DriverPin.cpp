/*
 * Walks the shared objects already loaded into the process and takes one more handle on those
 * whose path looks like a driver library.
 */
#include "platform/window/DriverPin.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>
#endif

namespace platform {

void PinGlDriverForLeakCheck() {
#if defined(__SANITIZE_ADDRESS__)
    // Paths are copied during the walk and opened after it, so dlopen does not run inside the
    // loader's own iteration.
    std::vector<std::string> driver;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            const char* name = info->dlpi_name;
            if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libgallium") ||
                         std::strstr(name, "libLLVM")))
                static_cast<std::vector<std::string>*>(out)->push_back(name);
            // Zero lets the walk go on.
            return 0;
        },
        &driver);
    // A second reference that is never dropped, marked never to unload.
    for (const std::string& lib : driver) dlopen(lib.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace platform
