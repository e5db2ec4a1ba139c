#pragma once
// Sanitizer builds only: keeps the GL driver's libraries loaded until the process ends. SDL
// unloads the driver at shutdown, before the leak check runs, and what the driver keeps for the
// whole run would then show as leaks in a library that can no longer be named or suppressed.

namespace platform {

// Pins every driver library loaded so far (Mesa's *_dri.so, libgallium, libLLVM); does nothing in
// other builds.
void PinGlDriverForLeakCheck();

}  // namespace platform
