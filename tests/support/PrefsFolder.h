#pragma once
// A fresh, empty data folder (and so a fresh preference store) for each test, and a fresh SDK user
// data manager reading from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"

// Points the data folder at a new temporary folder while it lives, and removes it afterwards.
class ScopedDataFolder {
  public:
    ScopedDataFolder();
    ~ScopedDataFolder();
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

    const std::filesystem::path& path() const { return dir_; }
    // Every byte the store has put on disk (database, journal and log files), flushed first.
    std::string StoreBytesOnDisk() const;

  private:
    std::filesystem::path dir_;
};

class PrefsFolderTest : public ::testing::Test {
  protected:
    std::string StoreBytesOnDisk() const { return folder_.StoreBytesOnDisk(); }

    platform::Log::Capture log_;
    ScopedDataFolder folder_;
};
