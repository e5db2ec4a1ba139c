/*
 * Defines the enums that drive placement and the name tables that go with them. SpawnerType
 * selects a table, ObjectType an entry in it, and MapObjType tells 3D from 2D. The EnumNames
 * specialisations at the end supply the text used by ToString and by the path of each spawner
 * table, so enum and table must be changed together.
 */
#pragma once
// What the object putter places: the kind of spawner (its table) and the object within it.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Fields.h"

namespace Vornik {

// ObjectPutter loops over the names of these values to find table files, so a new kind needs an
// entry in the name table below as well.
enum class SpawnerType : int { MapObject = 0, Effect = 1, Rope = 2 };

// Adding a value takes two more steps: a row in EnumNames, and a case in SpawnerTypeOf if it isn't
// a MapObject type.
enum class ObjectType : int {
    Null = 0,
    RubberRope = 1,
    StraightRope = 2,
    CollisionEffect = 3,
    Ball = 4,
    BaseHook = 5,
    CutEffect = 6,
    Balloon = 7,
    ExplosionEffect = 8,
    NormalCollisionEffect = 9,
    RichBackground = 10,
    GlitterEffect = 11,
};

enum class MapObjType : int { ThreeD = 0, TwoD = 1 };

std::string ToString(SpawnerType type);
std::string ToString(ObjectType type);
// The table an object type is placed from (MapObject for types placed by no table).
SpawnerType SpawnerTypeOf(ObjectType type);

}  // namespace Vornik

// Specialised outside Vornik because the primary template belongs to the platform namespace, and
// it must be visible before code uses the names.
template <>
struct platform::EnumNames<Vornik::SpawnerType> {
    // Static inline lets several source files include this header while sharing a single
    // definition of the vector.
    static inline const std::vector<std::pair<Vornik::SpawnerType, const char*>> names{
        {Vornik::SpawnerType::MapObject, "MapObject"},
        {Vornik::SpawnerType::Effect, "Effect"},
        {Vornik::SpawnerType::Rope, "Rope"}};
};
template <>
struct platform::EnumNames<Vornik::ObjectType> {
    // Rows are matched by value, not by position, so their order doesn't affect ToString.
    static inline const std::vector<std::pair<Vornik::ObjectType, const char*>> names{
        {Vornik::ObjectType::Null, "Null"},
        {Vornik::ObjectType::RubberRope, "RubberRope"},
        {Vornik::ObjectType::StraightRope, "StraightRope"},
        {Vornik::ObjectType::CollisionEffect, "CollisionEffect"},
        {Vornik::ObjectType::Ball, "Ball"},
        {Vornik::ObjectType::BaseHook, "BaseHook"},
        {Vornik::ObjectType::CutEffect, "CutEffect"},
        {Vornik::ObjectType::Balloon, "Balloon"},
        {Vornik::ObjectType::ExplosionEffect, "ExplosionEffect"},
        {Vornik::ObjectType::NormalCollisionEffect, "NormalCollisionEffect"},
        {Vornik::ObjectType::RichBackground, "RichBackground"},
        {Vornik::ObjectType::GlitterEffect, "GlitterEffect"}};
};
template <>
struct platform::EnumNames<Vornik::MapObjType> {
    static inline const std::vector<std::pair<Vornik::MapObjType, const char*>> names{
        {Vornik::MapObjType::ThreeD, "ThreeD"}, {Vornik::MapObjType::TwoD, "TwoD"}};
};
