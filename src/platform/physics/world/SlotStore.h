#pragma once
// The slots of one kind of component, in the order they were made: building them in that order
// keeps runs repeatable. A component points at its slot through a handle of its own.
#include <memory>
#include <vector>

namespace platform::physics_detail {

template <class Slot>
class SlotStore {
  public:
    // A new slot of `world`, which `handle` then points at.
    template <class World>
    Slot& Make(Slot*& handle, World* world) {
        slots_.push_back(std::make_unique<Slot>());
        handle = slots_.back().get();
        handle->world = world;
        return *handle;
    }
    // Drops the slot `handle` points at and clears the handle.
    void Remove(Slot*& handle) {
        Slot* gone = handle;
        handle = nullptr;
        std::erase_if(slots_, [gone](const std::unique_ptr<Slot>& p) { return p.get() == gone; });
    }

    auto begin() { return slots_.begin(); }
    auto end() { return slots_.end(); }
    auto begin() const { return slots_.begin(); }
    auto end() const { return slots_.end(); }

  private:
    std::vector<std::unique_ptr<Slot>> slots_;
};

}  // namespace platform::physics_detail
