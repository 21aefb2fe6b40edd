/*
 * Checks the effect table through static lookups only, so the tests share no state and can run in
 * any order. A sample of rows is compared field by field with copies kept in ROWS, and a loop over
 * the whole id range proves that an id doubles as its row's index. The last two tests pin the
 * edges: what an id just outside the table gives, and which tag numbers count as effect tags. A
 * deliberate change to a sampled row has to be repeated in ROWS.
 */
#include <gtest/gtest.h>

#include "effects/CEffectDataManager.h"

namespace {

// Expected values for one row. ROWS fills it by position, so the field order here and the value
// order there must change together.
struct EffectRow {
    EffectID id;
    Attribute attribute;
    EffectEventType eventType;
    float interval;
    int life;
    const char *image, *sound;
    float frameSize;
    int frames, columns, requireMp;
};

// The first arrow, an arrow with a sound, the fever aura, the one 0.15 s fever fire, a big
// fire, the endless boss mark, the plain floor tile with eight frames, an MP-hungry floor
// field and the last row.
const EffectRow ROWS[] = {
    {Arrow, NoAttribute, EffectEventArrow, 0.05f, 14, "Images/effects/ArrowEffect.png", "", 32, 1, 1, 0},
    {ArrowFire, Fire, EffectEventArrow, 0.05f, 10, "Images/effects/ArrowEffect_fire.png", "Sounds/effect_6.mp3", 32, 4, 2, 0},
    {Fever, NoAttribute, EffectEventFever, 0.25f, 240, "Images/effects/FeverEffect.png", "Sounds/effect_3.mp3", 64, 4, 2, 0},
    {FeverFire1, NoAttribute, EffectEventOther, 0.15f, 4, "Images/effects/FeverFire1.png", "", 96, 4, 2, 10},
    {FeverFire1BigFire, Fire, EffectEventOther, 0.25f, 4, "Images/effects/FeverFire1_2_fire.png", "Sounds/effect_2.mp3", 160, 4, 2, 42},
    {HitWater, NoAttribute, EffectEventOther, 0.05f, 4, "Images/effects/AttackEffect1_water.png", "", 64, 4, 2, 0},
    {BossMark, NoAttribute, EffectEventOther, 0.25f, 0, "Images/effects/BossEffect.png", "", 64, 4, 2, 0},
    {FloorTile, NoAttribute, EffectEventOther, 0.25f, 4, "Images/effects/flooringNode.png", "", 64, 8, 2, 0},
    {FloorFieldWind, Wind, EffectEventOther, 0.25f, 11, "Images/effects/empty128.png", "", 64, 4, 2, 84},
    {AbsorbHp, NoAttribute, EffectEventOther, 0.2f, 4, "Images/effects/absorbHP.png", "", 64, 4, 2, 0},
};

TEST(CEffectDataManagerTest, RowsFieldByField)
{
    for (const EffectRow& row : ROWS) {
        // The same checks run for ten rows; the trace adds the effect's name to a failure, which
        // would otherwise show only the line.
        SCOPED_TRACE(CEffectDataManager::getEffectName(row.id));
        const TEffectData* e = CEffectDataManager::getEffectData(row.id);
        // ASSERT rather than EXPECT, because the checks below dereference the pointer.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->id, row.id);
        EXPECT_EQ(e->attribute, row.attribute);
        // Not a field of EffectRow, since all sampled rows expect the same type.
        EXPECT_EQ(e->effectType, EffectTypeNormal);
        EXPECT_EQ(e->eventType, row.eventType);
        EXPECT_FLOAT_EQ(e->interval, row.interval);
        EXPECT_EQ(e->life, row.life);
        EXPECT_EQ(e->image, row.image);
        EXPECT_EQ(e->sound, row.sound);
        EXPECT_FLOAT_EQ(e->frameSize, row.frameSize);
        EXPECT_EQ(e->frames, row.frames);
        EXPECT_EQ(e->columns, row.columns);
        EXPECT_EQ(e->requireMp, row.requireMp);
        // The shortcut must agree with the row itself, for example 84 for FloorFieldWind both
        // ways.
        EXPECT_EQ(CEffectDataManager::getRequireMp(row.id), row.requireMp);
    }
}

TEST(CEffectDataManagerTest, EveryRowSitsAtItsOwnIndex)
{
    // NoEffect serves as the row count, so it has to stay the enumerator right after the last real
    // effect.
    for (int id = 0; id < NoEffect; ++id) {
        const TEffectData* e = CEffectDataManager::getEffectData(static_cast<EffectID>(id));
        ASSERT_NE(e, nullptr) << id;
        // A row added or moved without the same change in the enum shows up here as a mismatch.
        EXPECT_EQ(e->id, id);
    }
    EXPECT_STREQ(CEffectDataManager::getEffectName(CrossBeamBigWater), "CrossBeamBigWater");
}

TEST(CEffectDataManagerTest, IdsOutsideTheTable)
{
    // NoEffect is the first value past the end and -1 the first below the start. The row lookup
    // answers null for both, while the MP lookup answers 0, so its callers need no null check.
    EXPECT_EQ(CEffectDataManager::getEffectData(NoEffect), nullptr);
    EXPECT_EQ(CEffectDataManager::getEffectData(static_cast<EffectID>(-1)), nullptr);
    EXPECT_EQ(CEffectDataManager::getRequireMp(NoEffect), 0);
    EXPECT_EQ(CEffectDataManager::getRequireMp(static_cast<EffectID>(-1)), 0);
    EXPECT_STREQ(CEffectDataManager::getEffectName(NoEffect), "NoEffect");
}

TEST(CEffectDataManagerTest, EffectTagsCoverExactlyTheTable)
{
    // The samples fit 1000 plus the id: the first id gives 1000 and the last, 64, gives 1064.
    EXPECT_EQ(CEffectDataManager::EffectTag(Arrow), 1000);
    EXPECT_EQ(CEffectDataManager::EffectTag(Invincibility), 1032);
    EXPECT_EQ(CEffectDataManager::EffectTag(AbsorbHp), 1064);
    // Each bound is tried from both sides: 999 and 1065 are out, 1000 and 1064 are in. A bare
    // small number such as 3 is no tag either.
    EXPECT_FALSE(CEffectDataManager::isEffectTag(999));
    EXPECT_TRUE(CEffectDataManager::isEffectTag(1000));
    EXPECT_TRUE(CEffectDataManager::isEffectTag(1064));
    EXPECT_FALSE(CEffectDataManager::isEffectTag(1065));
    EXPECT_FALSE(CEffectDataManager::isEffectTag(3));
}

} // namespace
