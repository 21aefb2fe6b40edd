/*
 * Dumps the game's catalogs as text and checks that each line is a JSON value of its own, that the
 * row counts are right and that chosen fields have the expected values. The dump is parsed back
 * line by line, so the tests see what a reader of the output would see. Expected values are
 * written out here, so a change to the catalog data needs a change here too.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "dev/dump/CatalogDump.h"
#include "support/MiniJson.h"

namespace {

std::vector<minijson::Value> dumpLines(const std::string& name)
{
    std::ostringstream out;
    EXPECT_EQ(dumpCatalog(name, out), 0) << name;
    std::vector<minijson::Value> rows;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        auto value = minijson::parse(line);
        // A line that doesn't parse is reported and left out, so the rows after it move up by one
        // index and the row count falls short.
        EXPECT_TRUE(value.has_value()) << name << ": not JSON: " << line;
        if (value)
            rows.push_back(*value);
    }
    return rows;
}

std::vector<int> ints(const minijson::Value& array)
{
    std::vector<int> out;
    for (const auto& v : array.array)
        out.push_back(v.asInt());
    return out;
}

TEST(CatalogDumpTest, OneLinePerRow)
{
    const std::pair<const char*, size_t> catalogs[] = {{"skins", 32},  {"monsters", 30},
                                                       {"groups", 29}, {"items", 71},
                                                       {"effects", 65}, {"worlds", 9}};
    // The counts are exact, so adding or removing a catalog row fails here until the table above
    // is changed.
    for (const auto& [name, rows] : catalogs)
        EXPECT_EQ(dumpLines(name).size(), rows) << name;
}

TEST(CatalogDumpTest, UnknownNameFailsWithoutOutput)
{
    std::ostringstream out;
    // Catalog names must match in full: "monster" without its s gives code 2, where a finished
    // dump gives 0.
    EXPECT_EQ(dumpCatalog("monster", out), 2);
    EXPECT_TRUE(out.str().empty());
}

TEST(CatalogDumpTest, MonsterLineCarriesEveryField)
{
    const auto rows = dumpLines("monsters");
    // Stops the test here if rows are missing, since the reads of rows 29, 10 and 8 below are not
    // range-checked.
    ASSERT_EQ(rows.size(), 30u);
    const minijson::Value& vampire = rows[29];
    EXPECT_EQ(vampire["mobID"].asInt(), 29);
    EXPECT_EQ(vampire["episode"].asInt(), 1);
    EXPECT_EQ(vampire["nameEN"].string, "Vampire werewolf");
    EXPECT_EQ(vampire["nameKR"].string, "뱀파이어 워울프");
    EXPECT_EQ(vampire["skin"].asInt(), 30);
    EXPECT_EQ(vampire["level"].asInt(), 1);
    EXPECT_EQ(vampire["exp"].asInt(), 120);
    EXPECT_EQ(ints(vampire["baseStat"]), (std::vector<int>{100, 100, 0, 20, 20, 20, 0, -50, 100, 0}));
    EXPECT_EQ(ints(vampire["perLevelStat"]), (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(vampire["subSkill"]["effect"].asInt(), 47);
    EXPECT_EQ(vampire["subSkill"]["everyN"].asInt(), 3);
    EXPECT_EQ(vampire["subSkill"]["probability"].number, 0.5);
    EXPECT_EQ(vampire["subSkill"]["feverWeight"].number, 0.2); // printed as 0.2, not 0.200000003
    EXPECT_EQ(vampire["aiType"].asInt(), 5);
    EXPECT_EQ(vampire["viewSize"].number, 500);
    // Must hold before the drops are indexed, as entry 5 is read below.
    ASSERT_EQ(vampire["drops"].array.size(), 10u);
    EXPECT_EQ(vampire["drops"][0]["item"].asInt(), 0);
    EXPECT_EQ(vampire["drops"][0]["count"].asInt(), 1100);
    EXPECT_EQ(vampire["drops"][5]["probability"].number, 0.05);
    EXPECT_TRUE(vampire["middleBossDrops"].array.empty());
    EXPECT_TRUE(vampire["isBoss"].boolean);
    EXPECT_TRUE(vampire["isEquipable"].boolean);
    EXPECT_FALSE(vampire["isOnlyOneAlive"].boolean);

    // The werewolf has no middle boss drops and its isOnlyOneAlive is false, so two other rows
    // show these fields with something in them.
    EXPECT_TRUE(rows[10]["isOnlyOneAlive"].boolean);
    EXPECT_EQ(rows[8]["middleBossDrops"][1]["probability"].number, 0.07);
}

TEST(CatalogDumpTest, OtherCatalogsSpotChecks)
{
    const auto skins = dumpLines("skins");
    // 0.155 has no exact binary form, so this equality holds only when the dump writes a decimal
    // that parses to the same double as the literal.
    EXPECT_EQ(skins[13]["attackDelay"].number, 0.155);
    EXPECT_EQ(skins[31]["hitSound"].string, "");
    EXPECT_EQ(skins[2]["pngFileNames"][3].string, "Images/skins/tx_goblinArrow_attack.png");

    const auto groups = dumpLines("groups");
    EXPECT_EQ(groups[27]["entries"].array.size(), 4u);
    EXPECT_TRUE(groups[27]["entries"][3]["isBoss"].boolean);
    EXPECT_EQ(groups[27]["totalWeight"].number, 2.5);
    EXPECT_EQ(groups[27]["bossMonsters"][0]["mobID"].asInt(), 28);

    const auto items = dumpLines("items");
    EXPECT_EQ(items[57]["price"].asInt(), 100000);
    // Points at row 57, the item whose price was checked just above.
    EXPECT_EQ(items[23]["evolution"].asInt(), 57);
    EXPECT_EQ(items[0]["icon"].string, "Images/itemIcon/gold.png");
    EXPECT_TRUE(items[0]["isStackable"].boolean);

    const auto effects = dumpLines("effects");
    EXPECT_EQ(effects[40]["name"].string, "BossMark");
    EXPECT_EQ(effects[40]["life"].asInt(), 0);
    EXPECT_EQ(effects[62]["requireMp"].asInt(), 84);

    const auto worlds = dumpLines("worlds");
    EXPECT_EQ(worlds[6]["regenMiddleBoss"]["ratio"].number, 1.3);
    EXPECT_EQ(worlds[4]["resurrection"]["position"]["x"].number, 400);
    EXPECT_EQ(worlds[0]["tmxMaxIndex"]["width"].number, 4);
}

} // namespace
