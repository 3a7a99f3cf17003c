#pragma once
// The states of the AI controllers of both games, with the values scenes store.
namespace common {

// Enemies. Nothing enters Patrol; in it the frame step does nothing.
enum class AIState { Moving = 0, Pausing = 1, Idle = 2, Patrol = 3 };
inline constexpr int kAIStateCount = 4;

// Allies and pets. Nothing enters Escape; in it the frame step does nothing.
enum class AIStatef { Moving = 0, Pausing = 1, Escape = 2, Idle = 3, FollowMaster = 4 };
inline constexpr int kAIStatefCount = 5;

// How an ally's hits move it: MeleeDash dashes forward with every hit.
enum class AIatkType { Immobile = 0, MeleeDash = 1 };
inline constexpr int kAIatkTypeCount = 2;

}  // namespace common
