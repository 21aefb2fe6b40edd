/*
 * Checks that the dumped game state tells whether the menu is open and which category it shows, by
 * switching the menu through its categories and parsing a new dump after each step.
 */
#include "dev/dump/StateDump.h"

#include <gtest/gtest.h>

#include "support/GameHarness.h"
#include "support/MiniJson.h"

namespace {

using StateDump = GameHarness;

minijson::Value dumpedMenu(HelloWorld& game)
{
    const auto dump = minijson::parse(dumpGameState(game));
    EXPECT_TRUE(dump);
    // A failed parse gives an empty value, so the caller's checks fail one by one and no empty
    // optional is dereferenced.
    return dump ? (*dump)["menu"] : minijson::Value{};
}

TEST_F(StateDump, TheMenuIsDumpedWithTheCategoryItShows)
{
    m_game->showMenu();
    for (const MenuTag category :
         {CategoryItem, CategoryTotem, CategorySettings, CategoryShop, CategoryStat}) {
        m_game->getMenuManager()->onSelectMenuCategory(category);
        const minijson::Value menu = dumpedMenu(*m_game);
        EXPECT_TRUE(menu["shown"].boolean);
        EXPECT_EQ(menu["category"].asInt(), int(category));
    }
    m_game->getMenuManager()->onSelectMenuCategory(CategoryTotem);
    m_game->hideMenu();
    const minijson::Value closed = dumpedMenu(*m_game);
    EXPECT_FALSE(closed["shown"].boolean);
    EXPECT_EQ(closed["category"].asInt(), int(CategoryTotem)) << "the category the menu opens on again";
}

} // namespace
