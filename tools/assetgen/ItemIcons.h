#pragma once

#include "AssetWriter.h"

#include <cairo.h>

#include <string>
#include <vector>

/// What an item icon shows: its shape, its materials and how rare it looks.
enum class ItemShape {
    Gold, ReturnStone, Sword, Club, Axe, Hammer, Claw, Staff, Cap, Helmet, HornedHelmet, KnightHelmet,
    FurHood, PointyHat, Armour, Robe, RoundShield, HeaterShield, Ring, Necklace, Charm, Clover
};

struct ItemIcon {
    std::string file;        ///< file name under Images/itemIcon/
    ItemShape shape;
    std::uint32_t main;      ///< blade, plate, band or cloth
    std::uint32_t second;    ///< hilt, trim, chain or straps
    std::uint32_t gem;       ///< gem or glow; 0 for none
    int rarity;              ///< 0 plain … 3 legendary: glow, sparkles, rays
};

/// The 71 item icons in item order.
const std::vector<ItemIcon>& itemIcons();

/// Paints an icon into a size × size square at the context's origin.
void paintItemIcon(cairo_t* cr, const ItemIcon& icon, double size);

/// The item icons, the empty equipment slots and the item tab picture.
void writeItemIcons(AssetWriter& out);
