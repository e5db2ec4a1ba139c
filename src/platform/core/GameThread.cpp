#include "platform/core/GameThread.h"

#include <atomic>
#include <optional>
#include <thread>

#include "platform/core/Engine.h"

namespace platform {

namespace {
// Static initialisation runs on the process's main thread.
const std::thread::id kMainThread = std::this_thread::get_id();
std::atomic<GameThread::Home> nextHome{GameThread::ProcessMain + 1};
thread_local std::optional<GameThread::Home> adopted;

// Numbers are never reused, unlike thread ids: a later game never inherits an ended one's callbacks.
GameThread::Home OwnHome() {
    if (std::this_thread::get_id() == kMainThread) return GameThread::ProcessMain;
    thread_local const GameThread::Home own = nextHome++;
    return own;
}
}  // namespace

GameThread::Home GameThread::Current() {
    if (adopted) return *adopted;
    return Engine::TryCurrent() ? OwnHome() : ProcessMain;
}

void GameThread::Adopt(Home home) { adopted = home; }

}  // namespace platform
