#pragma once
// A scripted pointer: a JSON array of entries played on the frames they name,
//   [ {"frame": 30, "phase": "down", "x": 540, "y": 900},
//     {"frame": 31, "phase": "move", "world": [1.5, -2]},
//     {"frame": 40, "phase": "up"} ]
// phase is down, move or up; x/y are screen pixels with the origin at the bottom left; "world"
// is a point of the plane z = 0, converted through the main camera in that frame. An entry
// without a position keeps the pointer where it was.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace platform {

struct PointerScriptEntry {
    enum class Phase { Down, Move, Up };
    long frame = 0;
    Phase phase = Phase::Down;
    std::optional<glm::vec2> screen;  // x/y
    std::optional<glm::vec2> world;   // "world"
};

class PointerScript {
  public:
    // Throws LoadError naming the file and the entry ("[3].phase") on a bad entry.
    static PointerScript LoadFile(const std::string& file);
    static PointerScript FromJson(const nlohmann::json& j, const std::string& file);

    const std::string& file() const { return file_; }
    // Sorted by frame; entries of one frame keep their order in the file.
    const std::vector<PointerScriptEntry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

  private:
    std::string file_;
    std::vector<PointerScriptEntry> entries_;
};

}  // namespace platform
