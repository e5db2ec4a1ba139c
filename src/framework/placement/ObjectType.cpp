/*
 * Turns the placement enums into text and maps each object type to its spawner type. Both ToString
 * overloads share one search through the EnumNames tables.
 */
#include "framework/placement/ObjectType.h"

namespace Vornik {

namespace {
template <class E>
std::string NameOf(E value) {
    for (auto& [v, name] : platform::EnumNames<E>::names)
        if (v == value) return name;
    // A value without a table entry prints as its number, so 42 gives "42".
    return std::to_string(static_cast<int>(value));
}
}  // namespace

std::string ToString(SpawnerType type) {
    return NameOf(type);
}
std::string ToString(ObjectType type) {
    return NameOf(type);
}

SpawnerType SpawnerTypeOf(ObjectType type) {
    // New rope or effect types need a case here; otherwise they fall to MapObject, as Ball and
    // Null do.
    switch (type) {
        case ObjectType::RubberRope:
        case ObjectType::StraightRope:
            return SpawnerType::Rope;
        case ObjectType::CollisionEffect:
        case ObjectType::CutEffect:
        case ObjectType::ExplosionEffect:
        case ObjectType::NormalCollisionEffect:
        case ObjectType::GlitterEffect:
            return SpawnerType::Effect;
        default:
            return SpawnerType::MapObject;
    }
}

}  // namespace Vornik
