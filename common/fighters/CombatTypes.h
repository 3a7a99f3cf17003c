#pragma once
// The enumerations of the combat rules, with the values the scenes store.

namespace common {

// Elements, indexing a fighter's effectiveness table.
enum class Elementala { Normal = 0, Fire = 1, Ice = 2, Earth = 3, Lightning = 4 };
inline constexpr int kElementCount = 5;

// Abnormal states.
enum class AbStat { Poison = 0, Silence = 1, Stun = 2, WebbedUp = 3 };
inline constexpr int kAbStatCount = 4;

// Buffs.
enum class buff { None = 0, Barrier = 1, MagicBarrier = 2, Brave = 3, Faith = 4 };
inline constexpr int kBuffCount = 5;

// Which stats a damage carrier's hit uses.
enum class AtkType { Physic = 0, Magic = 1 };
inline constexpr int kAtkTypeCount = 2;

}  // namespace common
