#pragma once
// Names for assets made at run time (sliced meshes, per-renderer material copies), so that a field
// declaration can save a reference to one and a clone of the object gets the same asset back.
// The name is "runtime:<kind>/<n>"; it resolves only while the asset is alive.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/LoadError.h"

namespace platform {

template <class T>
class RuntimeAssets {
  public:
    static bool IsRuntimePath(const std::string& path) { return path.rfind("runtime:", 0) == 0; }

    // The asset under a run-time name (a new one unless it already has one).
    static Asset<T> Name(const std::shared_ptr<const T>& value, const char* kind) {
        std::lock_guard lock(mutex_);
        if (auto it = names_.find(value.get()); it != names_.end()) {
            auto known = entries_.find(it->second);
            if (known != entries_.end() && known->second.lock() == value) return Asset<T>(it->second, value);
        }
        if (++registrations_ % 256 == 0) Prune();
        std::string path = std::string("runtime:") + kind + "/" + std::to_string(++next_);
        entries_[path] = value;
        names_[value.get()] = path;
        return Asset<T>(path, value);
    }

    // The live asset of a run-time name; throws LoadError when it is gone.
    static std::shared_ptr<T> Resolve(const std::string& path) {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(path);
        std::shared_ptr<const T> value = it == entries_.end() ? nullptr : it->second.lock();
        if (!value) throw LoadError(path, "", "the run-time asset no longer exists");
        return std::const_pointer_cast<T>(value);
    }

  private:
    static void Prune() {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second.expired()) {
                std::erase_if(names_, [&](auto& n) { return n.second == it->first; });
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }
    static inline std::mutex mutex_;
    static inline std::map<const T*, std::string> names_;
    static inline std::map<std::string, std::weak_ptr<const T>> entries_;
    static inline unsigned long next_ = 0;
    static inline unsigned long registrations_ = 0;
};

}  // namespace platform
