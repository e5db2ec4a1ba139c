#pragma once
// A bad data file: names the file and the path inside it.
#include <stdexcept>
#include <string>

namespace platform {

class LoadError : public std::runtime_error {
public:
    LoadError(std::string file, std::string path, const std::string& message)
        : std::runtime_error(file + ": " + (path.empty() ? std::string("<root>") : path) + ": " + message),
          file_(std::move(file)),
          path_(std::move(path)) {}
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }

private:
    std::string file_;
    std::string path_;
};

}  // namespace platform
