#pragma once
// A reference to a data asset by its path under assets/. Loaded through the resource store,
// which caches it. An asset type T provides
//   static std::shared_ptr<T> LoadAsset(const std::string& path);   // throws LoadError
#include <memory>
#include <string>

namespace platform {

template <class T>
class Asset {
public:
    Asset() = default;
    Asset(std::string path, std::shared_ptr<const T> value) : path_(std::move(path)), value_(std::move(value)) {}
    explicit Asset(std::shared_ptr<const T> value) : value_(std::move(value)) {}

    const std::string& path() const { return path_; }
    const T* get() const { return value_.get(); }
    const T* operator->() const { return value_.get(); }
    const T& operator*() const { return *value_; }
    explicit operator bool() const { return static_cast<bool>(value_); }
    const std::shared_ptr<const T>& shared() const { return value_; }

private:
    std::string path_;
    std::shared_ptr<const T> value_;
};

}  // namespace platform
