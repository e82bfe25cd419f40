/*
 * Holds the game's enumerations with fixed 32-bit values, and for each an EnumEntries overload
 * that pairs its values with their names. The two are kept in step by hand: a new value needs its
 * own entry.
 */
#pragma once

#include "foundation/EnumUtils.h"

#include <cstdint>

// The enumerations of the invaders game; the classes that own them name them as nested types
// (InvadersGame::State, Bullet::Type, Bullet::Source, Effect::Type, Enemy::Type).
namespace Invaders {

enum class GameState : std::int32_t { Waiting = 0, Playing = 1, Success = 2, Fail = 3 };
// The numbers are written out and have gaps, as from Big = 2 to Line = 100, so a value does not
// serve as an array index.
enum class BulletType : std::int32_t { None = 0, Small = 1, Big = 2, Line = 100 };
enum class BulletSource : std::int32_t { None = 0, Player = 1, Enemy = 2 };
enum class EffectType : std::int32_t { None = 0, Spawn = 1, Explosion_Large = 2, Explosion_Small = 3 };
enum class EnemyType : std::int32_t { Small = 0, Medium = 1, Large = 2, Boss_A = 100, Boss_B = 200, Boss_C = 300 };

// The parameter has no name because only its type matters: it selects the overload. to_array
// counts the entries itself.
constexpr auto EnumEntries(GameState)
{
    using enum GameState;
    return std::to_array<EnumEntry<GameState>>(
        { { Waiting, "Waiting" }, { Playing, "Playing" }, { Success, "Success" }, { Fail, "Fail" } });
}

constexpr auto EnumEntries(BulletType)
{
    using enum BulletType;
    return std::to_array<EnumEntry<BulletType>>({ { None, "None" }, { Small, "Small" }, { Big, "Big" }, { Line, "Line" } });
}

constexpr auto EnumEntries(BulletSource)
{
    using enum BulletSource;
    // `using enum` makes Player and Enemy mean the enumerators here, hiding the classes of the
    // same names in this namespace.
    return std::to_array<EnumEntry<BulletSource>>({ { None, "None" }, { Player, "Player" }, { Enemy, "Enemy" } });
}

constexpr auto EnumEntries(EffectType)
{
    using enum EffectType;
    return std::to_array<EnumEntry<EffectType>>(
        { { None, "None" }, { Spawn, "Spawn" }, { Explosion_Large, "Explosion_Large" }, { Explosion_Small, "Explosion_Small" } });
}

constexpr auto EnumEntries(EnemyType)
{
    using enum EnemyType;
    return std::to_array<EnumEntry<EnemyType>>(
        { { Small, "Small" }, { Medium, "Medium" }, { Large, "Large" }, { Boss_A, "Boss_A" }, { Boss_B, "Boss_B" }, { Boss_C, "Boss_C" } });
}

} // namespace Invaders
