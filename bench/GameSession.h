#pragma once
// A headless game as `pincut --headless` plays it, for the benchmarks: the same modules, the game
// scene from the title, frames of 1/60 s, a data folder of its own. It plays a pointer script from
// the first frame: a level's kept solution, or only the tap on the title that starts play.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace platform {
class Engine;
}  // namespace platform

namespace bench {

class GameSession {
  public:
    // Stores `level` as the current level (0-based), loads the game scene and plays `script` (an
    // asset path; empty: the title tap alone). With `timePhysics` it sums the CPU time of the
    // physics world's steps (see physicsTime()).
    explicit GameSession(int level, const std::string& script = {}, bool timePhysics = false);
    ~GameSession();

    void Frame();
    // Frames until the trace has written `event` `count` more times; false when `maxFrames` pass first.
    bool RunUntil(const std::string& event, int count = 1, int maxFrames = 3000);
    platform::Engine& engine() { return *engine_; }
    long frames() const { return frames_; }
    std::chrono::nanoseconds physicsTime() const;

  private:
    struct StepTimer;
    std::filesystem::path dataDir_;
    std::unique_ptr<platform::Engine> engine_;
    std::shared_ptr<StepTimer> timer_;
    std::string waitedEvent_;
    int seen_ = 0;
    long frames_ = 0;
};

// Quiet logs and a fresh folder under the temporary folder.
std::filesystem::path FreshFolder();

}  // namespace bench
