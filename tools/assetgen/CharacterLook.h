#pragma once

#include "Color.h"

#include <string>
#include <vector>

/// What a creature looks like: body plan, gear and palette. One row per skin, in skin order.
enum class Body { Humanoid, Robed, Skeleton, Golem, Slime, Mushroom };
enum class Face { Human, Goblin, Orc, Skull, Wolf, Stone, Blob };
enum class Hat { None, Hair, Hood, Helmet, HornedHelmet, KnightHelm, Crown, WizardHat, Bandana, MerchantHat };
enum class Weapon { None, Sword, BigSword, Club, Axe, Hammer, Bow, Staff, Wand, Claws };

struct CharacterLook {
    std::string name;          ///< the skin name: file names are built from it
    double characterHeight;    ///< where the game hangs the HP bar; the figure is drawn to fit under it
    Body body;
    Face face;
    Hat hat;
    Weapon weapon;
    double bulk = 1.0;         ///< width factor of the trunk
    bool shield = false;
    bool cape = false;
    bool tail = false;
    bool backpack = false;
    bool beard = false;
    bool glowEyes = false;
    bool spots = false;        ///< cap spots, pustules or lava cracks, by body plan
    art::Color skin;           ///< skin, fur, bone, stone or slime
    art::Color cloth;          ///< tunic, robe, tabard, mushroom cap
    art::Color trim;           ///< trousers, belt, trims
    art::Color hatColor;       ///< hair, hood, helmet or cape
    art::Color metal;          ///< weapon and armour metal
    art::Color accent;         ///< gems, glowing eyes, spots, staff orb
};

/// The 32 looks, indexed by skin id.
const std::vector<CharacterLook>& characterLooks();
