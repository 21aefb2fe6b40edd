/*
 * Checks the skin catalog: the contents of chosen rows, lookup by id, and the image paths and
 * frame rectangles a row works out for itself. The table is static and loaded once for the suite,
 * and lookups hand out pointers into it. One test loads it a second time in the middle of the
 * suite, which must leave both the rows and those pointers as they were.
 */
#include <gtest/gtest.h>

#include "catalogs/CSkinManager.h"

namespace {

class CSkinManagerTest : public testing::Test {
protected:
    static void SetUpTestSuite() { CSkinManager::InitSkins(); }
};

// Expected values for one skin, filled by position. Frame size and ground type have no column here
// because they are the same for each listed row; the test compares them with constants.
struct SkinRow {
    int id;
    const char* name;
    AttackType attackType;
    int range;
    float attackDelay, moveDelay;
    const char *attackSound, *hitSound, *deathSound;
    float height;
    bool undead;
    EffectID arrow;
};

// First and last rows, the first ranged and the first undead skins, a death sound, the one
// melee skin with range 3, and the merchant without any sound.
const SkinRow ROWS[] = {
    {0, "user", ShortAttack, 1, 0.17f, 0.22f, "Sounds/attack_1.mp3", "Sounds/hitted_11.mp3", "", 68, false, Arrow},
    {2, "goblinArrow", LongAttack, 5, 0.3f, 0.5f, "Sounds/attack_7.mp3", "Sounds/hitted_15.mp3", "", 55, false, Arrow},
    {3, "goblinChieftain", ShortAttack, 1, 0.3f, 0.5f, "Sounds/attack_4.mp3", "Sounds/hitted_2.mp3", "Sounds/dead_1.mp3", 55, false, Arrow},
    {8, "skeletonArrow", LongAttack, 5, 0.23f, 0.4f, "Sounds/attack_7.mp3", "Sounds/hitted_14.mp3", "", 70, true, Arrow},
    {19, "fallenWizard", LongAttack, 7, 0.155f, 0.22f, "Sounds/attack_11.mp3", "Sounds/hitted_24.mp3", "", 65, false, ArrowNone},
    {24, "golemChieftain", ShortAttack, 3, 0.3f, 0.6f, "Sounds/attack_4.mp3", "Sounds/hitted_22.mp3", "", 87, false, Arrow},
    {30, "vampireWerewolf", ShortAttack, 1, 0.17f, 0.22f, "Sounds/attack_5.mp3", "Sounds/hitted_26.mp3", "", 73, false, Arrow},
    {31, "merchant", ShortAttack, 1, 0.3f, 0.4f, "", "", "", 70, false, Arrow},
};

TEST_F(CSkinManagerTest, RowsFieldByField)
{
    // Ids run from 0 to 31, so the count also ties the last listed row, 31, to the end of the
    // table.
    ASSERT_EQ(CSkinManager::getSkinDatas().size(), 32u);
    for (const SkinRow& row : ROWS) {
        // Adds the skin's name to any failure inside this pass of the loop; the field checks alone
        // would not tell which row broke.
        SCOPED_TRACE(row.name);
        const TSkinData* s = CSkinManager::getSkinData(static_cast<SkinID>(row.id));
        // Has to be an ASSERT, since the pointer is dereferenced right below. A missing row ends
        // the whole test, not just this pass.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->skinID, row.id);
        EXPECT_EQ(s->name, row.name);
        EXPECT_EQ(s->characterSize, eng::Size(128, 128));
        EXPECT_EQ(s->attackType, row.attackType);
        EXPECT_EQ(s->range, row.range);
        EXPECT_FLOAT_EQ(s->attackDelay, row.attackDelay);
        EXPECT_FLOAT_EQ(s->moveDelay, row.moveDelay);
        EXPECT_EQ(s->groundType, Ground1x1);
        EXPECT_EQ(s->attackSound, row.attackSound);
        EXPECT_EQ(s->hitSound, row.hitSound);
        EXPECT_EQ(s->deathSound, row.deathSound);
        EXPECT_FLOAT_EQ(s->characterHeight, row.height);
        EXPECT_EQ(s->undead, row.undead);
        EXPECT_EQ(s->arrow, row.arrow);
    }
}

TEST_F(CSkinManagerTest, LookupOutsideTheTableIsNull)
{
    // 32 is the first id past the table and -1 lies below it, so both bounds of the lookup are
    // covered.
    EXPECT_EQ(CSkinManager::getSkinData(static_cast<SkinID>(32)), nullptr);
    EXPECT_EQ(CSkinManager::getSkinData(static_cast<SkinID>(-1)), nullptr);
}

TEST_F(CSkinManagerTest, InitTwiceKeepsTheRowsInPlace)
{
    const TSkinData* before = CSkinManager::getSkinData(SkinMerchant);
    CSkinManager::InitSkins();
    // Compares addresses, not contents: code that kept a pointer from an earlier lookup relies on
    // the rows not moving. The size check then shows that the second call did not append the rows
    // again, which would give 64.
    EXPECT_EQ(CSkinManager::getSkinData(SkinMerchant), before);
    EXPECT_EQ(CSkinManager::getSkinDatas().size(), 32u);
}

TEST_F(CSkinManagerTest, SheetPerCommandSkillUsesTheAttackSheet)
{
    const TSkinData* user = CSkinManager::getSkinData(SkinUser);
    const TSkinData* archer = CSkinManager::getSkinData(static_cast<SkinID>(2));
    // The path carries the skin's name between "tx_" and the suffix of the command, so the name
    // column and the image files have to agree.
    EXPECT_EQ(user->getPngFileName(Hold), "Images/skins/tx_user_hold.png");
    EXPECT_EQ(user->getPngFileName(Move), "Images/skins/tx_user_move.png");
    EXPECT_EQ(user->getPngFileName(Attack), "Images/skins/tx_user_attack.png");
    EXPECT_EQ(archer->getPngFileName(Skill), "Images/skins/tx_goblinArrow_attack.png");
    // Commands without a sheet fall back to the hold sheet rather than reading past the list.
    EXPECT_EQ(archer->getPngFileName(Die), "Images/skins/tx_goblinArrow_hold.png");
    EXPECT_EQ(archer->getPngFileName(NoCommand), "Images/skins/tx_goblinArrow_hold.png");
}

TEST_F(CSkinManagerTest, FrameRectanglesByDirectionAndFrame)
{
    const TSkinData* s = CSkinManager::getSkinData(static_cast<SkinID>(7));
    // One lookup: the facing, the frame number and the rectangle expected on the sheet, given as
    // x, y, width and height.
    struct Case {
        Direction direction;
        int frame;
        eng::Rect rect;
    };
    // The frame selects the column and the direction the row, in steps of 128: North 0, South 1,
    // West 2, East 3. West with frame 2 gives x = 2 × 128 = 256 and y = 2 × 128 = 256. A sheet has
    // four columns, so frames 4 and -1 both land on column 0, and NoDirection uses the North row.
    const Case cases[] = {
        {West, 2, {256, 256, 128, 128}}, {North, 1, {128, 0, 128, 128}},
        {South, 3, {384, 128, 128, 128}}, {East, 0, {0, 384, 128, 128}},
        {East, 4, {0, 384, 128, 128}},   {NoDirection, 2, {256, 0, 128, 128}},
        {North, -1, {0, 0, 128, 128}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s->getRect(c.direction, c.frame), c.rect) << "direction " << c.direction << " frame " << c.frame;
}

TEST_F(CSkinManagerTest, IconPath)
{
    // Icons sit in a folder of their own and take the "icon_" prefix, with one image per skin and
    // no command suffix.
    EXPECT_EQ(CSkinManager::getSkinData(static_cast<SkinID>(22))->getIconPngFileName(),
              "Images/monsterIcon/icon_golem.png");
}

} // namespace
