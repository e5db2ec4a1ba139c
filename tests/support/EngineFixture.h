#pragma once
// A fresh headless engine per test, with helpers to run frames.
#include <memory>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs n frames of 1/60 s.
    void Frames(int n);
    platform::Engine& engine() { return *engine_; }
    platform::Scene& scene() { return engine_->scene(); }

    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::Log::Capture> log_;
};

// The asset path of scratch asset `name`: below tmp_tests/ of the asset folder (in the test build, below
// the build tree: PINCUT_ASSETS), in a folder of this test process's own, since ctest runs every test
// as its own process and many at once (two tests writing one file read each other's half-written text).
std::string TempAssetPath(const std::string& name);
// Writes `text` to scratch asset `name` and returns its asset path (TempAssetPath).
std::string WriteTempAsset(const std::string& name, const std::string& text);
