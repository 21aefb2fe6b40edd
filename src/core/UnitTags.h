#pragma once

// Scene-graph tags of units and the family tags that group units fighting together.

inline constexpr int NO_UNIT_TAG = 0;
inline constexpr int USER_TAG = 3;
inline constexpr int PET1_TAG = 4;
inline constexpr int PET2_TAG = 5;
/// Monsters summoned on the hero's side take the lowest free tag from here up to 98.
inline constexpr int FIRST_USER_SUMMON_TAG = 6;
inline constexpr int LAST_USER_SUMMON_TAG = 98;
/// Shared by every NPC.
inline constexpr int NPC_TAG = 99;
/// Tags below belong to fixed units; from here up to auto-removable ones (wild monsters).
inline constexpr int FIRST_AUTO_REMOVABLE_TAG = 100;

/// What effects report as their family.
inline constexpr int NO_FAMILY_TAG = -1;
inline constexpr int NPC_FAMILY_TAG = 0;
inline constexpr int USER_FAMILY_TAG = 1;
/// The unit registry's family counter starts here; each wild group takes the next value.
inline constexpr int FIRST_MONSTER_FAMILY_TAG = 2;

[[nodiscard]] bool isUserTag(int tag);
[[nodiscard]] bool isPet1Tag(int tag);
[[nodiscard]] bool isPet2Tag(int tag);
[[nodiscard]] bool isPetTag(int tag);
