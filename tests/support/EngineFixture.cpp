#include "support/EngineFixture.h"

#include <filesystem>
#include <fstream>

#include "platform/core/Resources.h"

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

std::string WriteTempAsset(const std::string& name, const std::string& text) {
    // Tests write below the build tree and point the resource store at a folder that mirrors assets/.
    std::string rel = "tmp_tests/" + name;
    auto full = platform::Resources::FullPath(rel);
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full) << text;
    platform::Resources::ClearCache();
    return rel;
}
