#pragma once
// Finding components (and engine modules) by type without paying for dynamic_cast each time. Whether
// an object's class derives from T, and where the T part sits in it, is the same for every object of
// that class, so each thread keeps a small table per T from the class (its type_info) to the answer,
// filled by one dynamic_cast the first time a class is seen. Every look-up by type (GetComponent,
// FindObjectsOfType, the scene's per-type lists, Engine::GetModule) goes through here.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace platform {

namespace cast_detail {

inline constexpr std::ptrdiff_t kNotDerived = PTRDIFF_MIN;

// Direct-mapped: a class whose slot another class took is cast again, never answered wrongly. The
// game has a few hundred component classes and a UI pass asks one T of most of them, so the table
// is large enough, and the hash spread enough, that classes seldom share a slot.
struct CastTable {
    static constexpr int kSlotBits = 8;
    static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
    const std::type_info* type[kSlots] = {};
    std::ptrdiff_t offset[kSlots] = {};
};

inline std::size_t SlotOf(const std::type_info* t) {
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(t));
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> (64 - CastTable::kSlotBits));
}

// A small number per type T asked for, so tables of lists can be indexed by type.
inline int NewTypeIndex() {
    static std::atomic<int> next{0};
    return next++;
}

}  // namespace cast_detail

// The index of T among the types looked up by (stable for the process).
template <class T>
int TypeIndex() {
    static const int index = cast_detail::NewTypeIndex();
    return index;
}

// dynamic_cast<T*>(c) for a polymorphic c, answered from the table after the first object of a class.
template <class T, class C>
T* CachedCast(C* c) {
    if (!c) return nullptr;
    thread_local cast_detail::CastTable table;
    const std::type_info* type = &typeid(*c);
    const std::size_t slot = cast_detail::SlotOf(type);
    if (table.type[slot] != type) {
        T* t = dynamic_cast<T*>(c);
        table.type[slot] = type;
        table.offset[slot] = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c)
                               : cast_detail::kNotDerived;
        return t;
    }
    const std::ptrdiff_t offset = table.offset[slot];
    if (offset == cast_detail::kNotDerived) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(const_cast<std::remove_const_t<C>*>(c)) + offset);
}

}  // namespace platform
