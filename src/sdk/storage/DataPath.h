#pragma once
// The folder an object storage keeps its files under.
#include <filesystem>

namespace Mabble {

class DataPath {
  public:
    virtual ~DataPath() = default;
    virtual std::filesystem::path Path() const = 0;
};

// The application's persistent data folder (the player's data folder, or --data-dir). It is asked
// each time rather than cached, so a run or a test that points the folder elsewhere is followed.
class PersistentDataPath : public DataPath {
  public:
    static const PersistentDataPath& Instance();
    std::filesystem::path Path() const override;
};

}  // namespace Mabble
