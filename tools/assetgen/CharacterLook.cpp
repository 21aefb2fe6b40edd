/*
 * Holds the table of character looks: body, face, hat, weapon, colours and extras for each named
 * figure. buildLooks fills it row by row, with look setting the shape, colors the palette and
 * direct assignments the extras. characterLooks builds the table on first use and hands out the
 * same one from then on.
 */
#include "CharacterLook.h"

using art::Color;

namespace {

// Sets only the fields that every row must choose. The rest, such as bulk, cape or glowEyes, keep
// CharacterLook's own defaults until the row assigns them.
CharacterLook look(std::string name, double height, Body body, Face face, Hat hat, Weapon weapon) {
    CharacterLook l;
    l.name = std::move(name);
    l.characterHeight = height;
    l.body = body;
    l.face = face;
    l.hat = hat;
    l.weapon = weapon;
    return l;
}

// Changes the look in place. The six colours share one type and are told apart by position alone,
// so a swapped pair still compiles: the order is skin, cloth, trim, hat, metal, accent.
CharacterLook& colors(CharacterLook& l, std::uint32_t skin, std::uint32_t cloth, std::uint32_t trim,
                      std::uint32_t hat, std::uint32_t metal, std::uint32_t accent) {
    l.skin = Color::hex(skin);
    l.cloth = Color::hex(cloth);
    l.trim = Color::hex(trim);
    l.hatColor = Color::hex(hat);
    l.metal = Color::hex(metal);
    l.accent = Color::hex(accent);
    return l;
}

std::vector<CharacterLook> buildLooks() {
    std::vector<CharacterLook> v;
    // Returns a reference to the element inside the vector, so the row edits the stored look and
    // not a copy. The next add may reallocate the vector and leave that reference dangling, which
    // is why each row keeps its l in a block of its own.
    auto add = [&v](CharacterLook l) -> CharacterLook& { return v.emplace_back(std::move(l)); };
    using B = Body;
    using F = Face;
    using H = Hat;
    using W = Weapon;

    // Act 1: the hero, the prairie's goblins and orcs, the dungeon's dead and the temple guard.
    { auto& l = add(look("user", 68, B::Humanoid, F::Human, H::Hair, W::Sword));
      // Read by position, the hero has skin 0xf2c9a0, cloth 0x3b6fc6, trim 0x6b4a2e, hat 0x7a4a22,
      // metal 0xdfe3ea and accent 0xc23b2e.
      colors(l, 0xf2c9a0, 0x3b6fc6, 0x6b4a2e, 0x7a4a22, 0xdfe3ea, 0xc23b2e); l.cape = true; }
    { auto& l = add(look("goblin", 55, B::Humanoid, F::Goblin, H::None, W::Club));
      colors(l, 0x86b84a, 0x8a5a32, 0x5b3b22, 0x5b3b22, 0x9a7048, 0xe8d040); l.bulk = 0.95; }
    { auto& l = add(look("goblinArrow", 55, B::Humanoid, F::Goblin, H::Hood, W::Bow));
      colors(l, 0x93c256, 0x5e7d3a, 0x4b3a26, 0x3f6a2e, 0x8a6038, 0xe8d040); l.bulk = 0.9; }
    { auto& l = add(look("goblinChieftain", 55, B::Humanoid, F::Goblin, H::Crown, W::Axe));
      // The chieftain is as tall as the other goblins, 55; bulk sets him apart, 1.25 against their
      // 0.95 and 0.9.
      colors(l, 0x6ea53c, 0xa8342c, 0x4a2e1c, 0xe0b040, 0xb8bcc4, 0xe04040); l.bulk = 1.25; l.cape = true; }
    { auto& l = add(look("orc", 70, B::Humanoid, F::Orc, H::None, W::Axe));
      colors(l, 0x6f8f4a, 0x6e4b33, 0x4a3423, 0x3a2a1a, 0xa8acb4, 0xd04030); l.bulk = 1.25; }
    { auto& l = add(look("orcArrow", 75, B::Humanoid, F::Orc, H::Bandana, W::Bow));
      colors(l, 0x7c9450, 0x52613c, 0x433424, 0x9a2c2c, 0x8a6038, 0xd04030); l.bulk = 1.1; }
    { auto& l = add(look("orcChieftain", 70, B::Humanoid, F::Orc, H::HornedHelmet, W::Axe));
      // Same height as the plain orc, 70, but bulk 1.45 against 1.25.
      colors(l, 0x5f7f3d, 0x44424e, 0x2e2a30, 0x8a8f99, 0xc8ccd4, 0xa82a20); l.bulk = 1.45; l.cape = true; }
    { auto& l = add(look("skeleton", 70, B::Skeleton, F::Skull, H::None, W::Sword));
      // No extras are assigned, so bulk stays at the default.
      colors(l, 0xe9e2c9, 0x6a5a48, 0x5a4a3a, 0x5a4a3a, 0xa89a80, 0x40c8ff); }
    { auto& l = add(look("skeletonArrow", 70, B::Skeleton, F::Skull, H::Bandana, W::Bow));
      colors(l, 0xe4dcc2, 0x5a4a6a, 0x4a3a5a, 0x5a4a6a, 0x7a5a3a, 0x40c8ff); }
    { auto& l = add(look("skeletonWarrior", 75, B::Skeleton, F::Skull, H::Helmet, W::Sword));
      colors(l, 0xe0d8bf, 0x70503a, 0x503828, 0x8b8f98, 0xb4b8c0, 0xff5a3a); l.shield = true; l.bulk = 1.1; }
    { auto& l = add(look("skeletonChieftain", 70, B::Skeleton, F::Skull, H::Crown, W::BigSword));
      colors(l, 0xece4cc, 0x4a2a62, 0x3a2050, 0xd4a93a, 0xc8ccd8, 0xff3a2a);
      l.cape = true; l.glowEyes = true; l.bulk = 1.15; }
    { auto& l = add(look("slimeYellow", 60, B::Slime, F::Blob, H::None, W::None));
      // Slimes pass the same colour for skin and cloth, and 0 for hat and metal because they have
      // neither hat nor weapon.
      colors(l, 0xf2cf3a, 0xf2cf3a, 0xc89a20, 0, 0, 0xfff4a0); }
    { auto& l = add(look("slimeBlue", 60, B::Slime, F::Blob, H::None, W::None));
      colors(l, 0x4a9ee8, 0x4a9ee8, 0x2a6ab0, 0, 0, 0xb0e0ff); }
    { auto& l = add(look("templeKnight", 70, B::Humanoid, F::Human, H::KnightHelm, W::Sword));
      colors(l, 0xe9c49a, 0xf4efe2, 0xd9a93a, 0xe6e2d6, 0xe8ecf2, 0xc0302a); l.shield = true; l.cape = true;
      l.bulk = 1.15; }
    { auto& l = add(look("templeArrow", 70, B::Humanoid, F::Human, H::KnightHelm, W::Bow));
      colors(l, 0xe9c49a, 0x3a62b0, 0xd9a93a, 0xc8ccd6, 0x9a7040, 0x3a62b0); l.bulk = 1.1; }
    { auto& l = add(look("slimeRed", 60, B::Slime, F::Blob, H::None, W::None));
      // Has the same shape and height as the yellow and blue slimes; besides the colours, only the
      // spots and glowing eyes differ.
      colors(l, 0xd8482a, 0xd8482a, 0x8a2414, 0, 0, 0xffc040); l.spots = true; l.glowEyes = true; }

    // Act 2: the forest's mushrooms and wolves, the old temple's golems and wizards, the cemeteries' dead.
    { auto& l = add(look("mushroom", 60, B::Mushroom, F::Human, H::None, W::Wand));
      // The hat colour is 0 as there is no hat, but metal is set because this look carries a wand.
      colors(l, 0xf0e2c4, 0xc8843e, 0xa86a2e, 0, 0x8a5a30, 0xf8ecd2); l.spots = true; }
    { auto& l = add(look("poisonousMushroom", 60, B::Mushroom, F::Human, H::None, W::Wand));
      colors(l, 0xdcd2e4, 0x8a3fb0, 0x6a2a8a, 0, 0x5a3a60, 0xa6e84a); l.spots = true; }
    { auto& l = add(look("mushroomChieftain", 65, B::Mushroom, F::Human, H::Crown, W::Wand));
      colors(l, 0xf2e6cc, 0xd8302a, 0xa01a14, 0xe6b840, 0x8a5a30, 0xffffff); l.spots = true; l.bulk = 1.15; }
    { auto& l = add(look("fallenWizard", 65, B::Robed, F::Human, H::Hood, W::Staff));
      colors(l, 0xd2bca6, 0x56745a, 0xd8cfb4, 0x3e5a44, 0x7a5a3a, 0x7cf07a); l.glowEyes = true; }
    { auto& l = add(look("werewolf", 73, B::Humanoid, F::Wolf, H::None, W::Claws));
      // Each look with the wolf face also sets tail; the face alone doesn't turn it on.
      colors(l, 0x8a6440, 0x4a3a5a, 0x3a2e46, 0, 0xf4ecdc, 0xf0d040); l.tail = true; l.bulk = 1.2; }
    { auto& l = add(look("lycan", 75, B::Humanoid, F::Wolf, H::None, W::Claws));
      colors(l, 0x6c7180, 0x2e2e3a, 0x24242e, 0, 0xf4f4f4, 0xffe040);
      l.tail = true; l.glowEyes = true; l.bulk = 1.3; }
    { auto& l = add(look("golem", 87, B::Golem, F::Stone, H::None, W::None));
      colors(l, 0xa07e5a, 0x8a6a4a, 0x6a5038, 0, 0, 0x7fe0ff); l.glowEyes = true; }
    { auto& l = add(look("iceGolem", 87, B::Golem, F::Stone, H::None, W::None));
      colors(l, 0x9ad0ea, 0x7ab8dc, 0x5a94be, 0, 0, 0xe8ffff); l.glowEyes = true; }
    { auto& l = add(look("golemChieftain", 87, B::Golem, F::Stone, H::Crown, W::Hammer));
      // Unlike the other two golems, this one has a crown and a hammer, so the hat and metal
      // colours are filled in.
      colors(l, 0x5e5866, 0x4a4552, 0x3a3642, 0xe0b040, 0x6a6470, 0xff7a2a);
      l.glowEyes = true; l.spots = true; l.bulk = 1.1; }
    { auto& l = add(look("darkWizard", 65, B::Robed, F::Human, H::WizardHat, W::Staff));
      colors(l, 0xbaa2ba, 0x3a2450, 0x9a7ad0, 0x2a1a3e, 0x4a3a5a, 0xc05aff); l.glowEyes = true; l.cape = true; }
    { auto& l = add(look("stoneSlime", 60, B::Slime, F::Blob, H::None, W::None));
      colors(l, 0x8f8a82, 0x8f8a82, 0x5e5a54, 0, 0, 0xc8ff8a); l.spots = true; }
    { auto& l = add(look("zombieShooter", 75, B::Humanoid, F::Orc, H::Bandana, W::Bow));
      // The zombies reuse the orc face on a humanoid body; their colours and glowing eyes, which
      // no orc has, make the difference.
      colors(l, 0x8a9a78, 0x5a4a3a, 0x3e3a34, 0x4a3a3a, 0x6a5a40, 0xd0ff60); l.bulk = 1.1; l.glowEyes = true; }
    { auto& l = add(look("zombie", 70, B::Humanoid, F::Orc, H::None, W::Axe));
      colors(l, 0x7f9470, 0x4a4040, 0x34302e, 0, 0x8a7a6a, 0xd0ff60); l.bulk = 1.25; l.glowEyes = true; }
    { auto& l = add(look("hostZombie", 70, B::Humanoid, F::Orc, H::None, W::Claws));
      // The largest bulk in the table, at the same height of 70 as the plain zombie with 1.25.
      colors(l, 0x9a8aa2, 0x4a3a4a, 0x30283a, 0, 0xd8d0c0, 0xc0e050);
      l.bulk = 1.6; l.spots = true; l.glowEyes = true; }
    { auto& l = add(look("vampireWerewolf", 73, B::Humanoid, F::Wolf, H::None, W::Claws));
      // A hat colour may be given without a hat, as here; the werewolf and lycan pass 0.
      colors(l, 0x45282e, 0x1e1418, 0x2a1a1e, 0x8a0f1f, 0xf4ecdc, 0xff2a2a);
      l.tail = true; l.cape = true; l.glowEyes = true; l.bulk = 1.25; }
    { auto& l = add(look("merchant", 70, B::Humanoid, F::Human, H::MerchantHat, W::None));
      // The only row that sets backpack and beard.
      colors(l, 0xe8b890, 0x8a5a2a, 0xeadfc4, 0x5a3a7a, 0xb08040, 0xe0c040);
      l.backpack = true; l.beard = true; l.bulk = 1.15; }
    return v;
}

} // namespace

const std::vector<CharacterLook>& characterLooks() {
    // Built on the first call and kept until the program ends, so references to it stay valid.
    // Initialising a local static is thread-safe, so threads that make the first call together
    // still get one table.
    static const std::vector<CharacterLook> looks = buildLooks();
    return looks;
}
