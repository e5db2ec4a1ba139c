#pragma once
// Weak handle to a scene object or component. Reads as empty once the target is destroyed
// (destruction takes effect at the end of the frame).
#include <cstddef>
#include <memory>
#include <type_traits>

namespace platform {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) token_ = p->LifeToken();
    }
    template <class U>
    Ref(const Ref<U>& other) requires std::is_convertible_v<U*, T*> : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<int> token_;
};

}  // namespace platform
