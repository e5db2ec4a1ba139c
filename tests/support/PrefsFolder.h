#pragma once
// A fresh, empty data folder (and so a fresh preference store) for each test, and a fresh SDK
// user data manager reading from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"

class PrefsFolderTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Every byte the store has put on disk (database, journal and log files), flushed first.
    std::string StoreBytesOnDisk() const;

    std::filesystem::path dir_;
    platform::Log::Capture log_;
};
