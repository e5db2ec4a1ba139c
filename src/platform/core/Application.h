#pragma once
// What the running application knows about itself: its identifier, the platform it runs on, and
// whether this is a development build or the editor (both off in the shipped game; tests turn them
// on to check what those builds do differently).
#include <string>

namespace platform {

class Application {
  public:
    // The application identifier of this game.
    static constexpr const char* DefaultIdentifier = "com.orvalia.pincut";

    static const std::string& Identifier();
    static void SetIdentifier(std::string identifier);

    // "android" on Android, "ios" on iPhone, empty on a desktop.
    static std::string PlatformName();

    static bool IsDevelopmentBuild();
    static void SetDevelopmentBuild(bool development);
    static bool IsEditor();
    static void SetEditor(bool editor);

    // Seconds since the process started (wall clock).
    static double SecondsSinceStart();
};

}  // namespace platform
