#pragma once
// The SDK's start-up hook: run once per process, before the first scene loads. It starts the
// consent flow (which starts the services), the services the whole process shares, and logs the
// player in to the user data (the start days).
namespace Mabble {

class RuntimeInitializer {
  public:
    // Later calls do nothing.
    static void InitializeBeforeSceneLoad();
};

}  // namespace Mabble
