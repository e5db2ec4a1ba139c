#include "support/EngineFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/core/Resources.h"

namespace {

// Every test program reads the shipped assets merged with the tests' own (build-san/test_assets/),
// unless PINCUT_ASSETS already names a folder.
[[maybe_unused]] const bool kTestAssets = [] {
    setenv("PINCUT_ASSETS", PINCUT_BINARY_DIR "/test_assets", 0);
    return true;
}();

}  // namespace

void EngineTest::SetUp() {
    log_ = std::make_unique<platform::Log::Capture>();
    engine_ = std::make_unique<platform::Engine>();
}

void EngineTest::TearDown() {
    engine_.reset();
    log_.reset();
}

void EngineTest::Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(1.0 / 60.0);
}

namespace {

// This process's scratch folder, removed when the test program ends.
struct ScratchFolder {
    std::string rel = "tmp_tests/p" + std::to_string(getpid()) + "/";
    std::filesystem::path full = platform::Resources::FullPath(rel);
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(full, ignored);
    }
};

const std::string& ScratchFolderPath() {
    static ScratchFolder folder;
    return folder.rel;
}

}  // namespace

std::string TempAssetPath(const std::string& name) { return ScratchFolderPath() + name; }

std::string WriteTempAsset(const std::string& name, const std::string& text) {
    // The test build points the resource store at build-san/test_assets/, so this lands in the build tree.
    std::string rel = TempAssetPath(name);
    auto full = platform::Resources::FullPath(rel);
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full) << text;
    platform::Resources::ClearCache();
    return rel;
}
