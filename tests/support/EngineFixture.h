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

// Writes `text` to a scratch asset under tmp_tests/ of the asset folder (in the test build, below the
// build tree: PINCUT_ASSETS) and returns its asset path.
std::string WriteTempAsset(const std::string& name, const std::string& text);
