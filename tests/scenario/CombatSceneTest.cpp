/*
 * Plays combat situations through the real game and checks what blows, kills, deaths, summons,
 * pets and fever lead to. A test places monsters at offsets from the hero, taps the attack key,
 * steps the game and reads the outcome from the managers behind m_game. Time is counted in frames,
 * sixty to the second, so the step counts around a deadline are chosen to fall just before and
 * just after it. State carries over within a test: an open popup holds up the next swing and a
 * fading body still takes up its tile, so both are cleared before the next monster comes.
 */
#include "support/GameHarness.h"

#include <algorithm>

#include "catalogs/CItemManager.h"
#include "catalogs/CMobDataManager.h"
#include "engine/scene/Label.h"
#include "hud/DropedItemSprite.h"
#include "hud/QuickButton.h"
#include "hud/RatioBarSprite.h"
#include "menus/CPopupManager.h"
#include "world/TWarpObject.h"

namespace {

constexpr MobID GOBLIN = static_cast<MobID>(0);
constexpr MobID SKELETON = static_cast<MobID>(6);
constexpr MobID SKELETON_CHIEFTAIN = static_cast<MobID>(9);
// South is negative y and a tile is 32 wide, so HERO_AT + (0, -32) is the tile in front of the
// hero. The beginner's return after death is also checked against this point.
const eng::Vec2 HERO_AT(336, 528);

/// The real game with the hero on the Prairie's resurrection point, facing south, and helpers
/// that put monsters where a test wants them.
class CombatScene : public GameHarness {
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        // The map's own monsters stay where they are; a test's monsters go near the hero.
        hero().setDirection(South);
    }

    /// A wild monster of its own family, standing still unless `thinks`.
    UnitSprite* spawn(MobID mob, const eng::Vec2& at, const TStat* stat = nullptr, float ratio = 1.f,
                      bool thinks = false)
    {
        CUnitManager& units = m_game->getUnitManager();
        // Raised before the unit is added, so that the new monster does not share a family with
        // the one spawned before it.
        units.increaseFamiliTag();
        UnitSprite* unit = units.addUnit_autoRemovable(at, MonsterTeam, Ground1x1);
        const TMobData* record = CMobDataManager::getMobData(mob);
        // A null stat with ratio 1 gives the ordinary monster; the drop test passes ratio 2 for a
        // middle boss.
        unit->setMobData(record, stat, record->isBoss, ratio, false);
        unit->setIsMonster(true);
        // With `thinks` the unit keeps the AI type it has by now. AiNone keeps the others from
        // walking off or hitting back, which would spoil the positions and HP a test relies on.
        if (!thinks)
            unit->setAiType(AiNone);
        m_game->commandToUnit(unit, TCommandData(Hold, 0), true);
        return unit;
    }

    /// One press of the attack key: the hero swings once; returns after the blow of tick 4.
    void swingOnce()
    {
        press(eng::KeyCode::A);
        release(eng::KeyCode::A);
        // Gives up after 120 frames without failing by itself; the caller's own expectations then
        // show that no blow came. On return the swing is still under way at tick 4, so callers
        // step on before they swing again.
        for (int frame = 0; frame < 120 && !(hero().getNowCommandData() == Attack && hero().getTick() == 4); ++frame)
            step();
    }

    // Compares the pointer without following it, so it can be asked about a unit that may already
    // be gone. The tag has to be read beforehand, while the unit still exists.
    bool isInRegistry(const UnitSprite* unit, int tag)
    {
        return m_game->getUnitManager().getUnitByTag(tag) == unit;
    }
};

// Seen from the hero, the square runs from -32 to 32 in x and from 0 to -64 in y. The monsters at
// (0, -32), (-32, -64) and (32, 0) are therefore inside, and the one at (0, -96) is a row too far.
TEST_F(CombatScene, TheHerosBlowHitsTheThreeByThreeInFrontWithWeaknessAndDefence)
{
    // A fire hero (strength 5 + the sword's 1 + fire 10 = 16) against wind monsters with
    // defence 6 deals trunc(16 x 1.3) - 6 = 14; a goblin-stat monster without attribute takes 16.
    hero().getStatManager().addStat(1000, TStat(0, 0, 0, 5, 0, 0, 0, 0, 0, 0));
    // Asserted first, because the losses of 14 and 16 below are worked out from this damage: 16 x
    // 1.3 = 20.8, cut to 20, less 6.
    ASSERT_EQ(hero().getDamage(), 16);
    const TStat windy(2, 10, 0, 0, 0, 9, 6, 0, 0, 0);
    UnitSprite* front = spawn(GOBLIN, HERO_AT + eng::Vec2(0, -32), &windy);
    UnitSprite* frontLeft = spawn(GOBLIN, HERO_AT + eng::Vec2(-32, -64), &windy);
    UnitSprite* beside = spawn(GOBLIN, HERO_AT + eng::Vec2(32, 0));
    UnitSprite* outside = spawn(GOBLIN, HERO_AT + eng::Vec2(0, -96));
    swingOnce();

    EXPECT_EQ(front->getMaxHp() - front->getHp(), 14);
    EXPECT_EQ(frontLeft->getMaxHp() - frontLeft->getHp(), 14);
    EXPECT_EQ(beside->getMaxHp() - beside->getHp(), 16) << "the row beside the hero is in the square";
    EXPECT_EQ(outside->getHp(), outside->getMaxHp());
    EXPECT_EQ(m_game->getComboManager().getCombo(), 1) << "one blow adds one combo, however many it hits";
    EXPECT_EQ(front->getAttackedTargetUnitTag(), USER_TAG);
}

TEST_F(CombatScene, ABlowOnThreeShowsGreatAndTheThirdComboShowsItsCount)
{
    // All three stand in the row nearest to the hero, so one blow hits them together. That earns
    // the praise for three hits but raises the combo only to 1, which shows no count.
    for (const eng::Vec2& offset : {eng::Vec2(-32, -32), eng::Vec2(0, -32), eng::Vec2(32, -32)})
        spawn(GOBLIN, HERO_AT + offset);
    swingOnce();
    const eng::Node* front = m_game->getFrontUiNode();
    // Looks at the direct children of the front node only. Children that are no labels fail the
    // cast and are skipped, and a hidden label with the right text does not count.
    auto labelWith = [front](const std::string& text) {
        for (eng::Node* child : front->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child); label && label->isVisible() && label->getString() == text)
                return true;
        return false;
    };
    EXPECT_TRUE(labelWith("Great"));
    EXPECT_FALSE(labelWith("Combo 1"));
    // Lets the swing run out before the next tap. The combo must outlast this second of waiting,
    // since the three swings are to add up to 3.
    step(60);
    swingOnce();
    step(60);
    swingOnce();
    EXPECT_EQ(m_game->getComboManager().getCombo(), 3);
    EXPECT_TRUE(labelWith("Combo 3"));
}

TEST_F(CombatScene, AKillPaysExperienceCollectsTheTotemAndTheBodyLeavesAfterItsFade)
{
    UnitSprite* goblin = spawn(GOBLIN, HERO_AT + eng::Vec2(0, -32));
    // Few enough HP for a single blow of the starting hero to kill.
    goblin->setHP(5);
    // Kept because the later checks look the body up by tag, when the pointer may no longer be
    // valid.
    const int tag = goblin->getTag();
    swingOnce();
    ASSERT_FALSE(goblin->isAlive());

    // A goblin is worth 10; a level-1 hero keeps 10 - 1.
    EXPECT_EQ(m_game->getUserDataManager()->getClassExp(), 9);
    EXPECT_EQ(m_game->getUserDataManager()->getMonsterLv(GOBLIN), 1);
    EXPECT_TRUE(CPopupManager::isShowPopup());
    EXPECT_EQ(CPopupManager::getTitle(), "Obtaining new totem.");
    EXPECT_EQ(CPopupManager::getContent(), "Goblin");
    // The totem popup has to be closed first, or the fade would not get its frames.
    press(eng::KeyCode::Back);
    release(eng::KeyCode::Back);

    // 119 frames and then 2 more lie on both sides of the 120 that make two seconds: the body is
    // still registered at 119 and gone at 121.
    step(119);
    EXPECT_TRUE(isInRegistry(goblin, tag)) << "the body fades for two seconds";
    step(2);
    EXPECT_EQ(m_game->getUnitManager().getUnitByTag(tag), nullptr);
    // Leaving the registry does not prove that the sprite is gone, so the world node is asked
    // separately, 70 frames later.
    step(70);
    EXPECT_EQ(m_game->getWorldNode()->getChildByTag(tag), nullptr);

    // The second goblin pays experience but is no new totem.
    UnitSprite* second = spawn(GOBLIN, HERO_AT + eng::Vec2(0, -32));
    // The first goblin left the hero with 9, and this one adds another 10 - 1, which makes 18.
    second->setHP(1);
    swingOnce();
    EXPECT_EQ(m_game->getUserDataManager()->getClassExp(), 18);
    EXPECT_FALSE(CPopupManager::isShowPopup());
}

TEST_F(CombatScene, DropsComeFromTheListOfTheKillAndGoldCountsUpToNineMore)
{
    // Items each list can give; gold is item 0.
    const std::vector<int> ordinary = {0, 11, 14};
    const std::vector<int> middleBoss = {0, 15, 18};
    // Kills one skeleton and returns only what that kill dropped. The number of sprites is taken
    // before the swing and reading starts at that index, so drops still lying there from earlier
    // kills are not counted again. This relies on the list only growing during the swing.
    auto killAndCollect = [&](float ratio) {
        UnitSprite* skeleton = spawn(SKELETON, HERO_AT + eng::Vec2(0, -32), nullptr, ratio);
        skeleton->setHP(1);
        const size_t before = CItemManager::getDropedItemSprites().size();
        swingOnce();
        std::vector<TsdItemData> drops;
        for (size_t i = before; i < CItemManager::getDropedItemSprites().size(); ++i) {
            const DropedItemSprite* sprite = CItemManager::getDropedItemSprites()[i];
            EXPECT_EQ(sprite->getPosition(), HERO_AT + eng::Vec2(0, -32)) << "drops land where the monster died";
            drops.push_back(sprite->getSdItemData());
        }
        step(130); // the body leaves, the tile is free again
        return drops;
    };
    // Owned already, so no new-totem popup holds up the swings after the first kill.
    m_game->getUserDataManager()->addMonster(SKELETON);
    int goldDrops = 0;
    // Even kills are middle bosses and odd ones ordinary, so each list is tried six times.
    for (int kill = 0; kill < 12; ++kill) {
        const bool middle = kill % 2 == 0;
        for (const TsdItemData& item : killAndCollect(middle ? 2.f : 1.f)) {
            const std::vector<int>& list = middle ? middleBoss : ordinary;
            EXPECT_NE(std::find(list.begin(), list.end(), int(item.itemID)), list.end()) << item << " middle " << middle;
            if (item.itemID == ItemGold) {
                ++goldDrops;
                // Gold runs from 50 to 59 for a middle boss and from 35 to 44 for an ordinary
                // skeleton.
                const int base = middle ? 50 : 35;
                EXPECT_GE(item.var, base);
                EXPECT_LE(item.var, base + 9);
            }
        }
    }
    // With an even chance at each kill, twelve kills without any gold would come up once in 4096
    // runs.
    EXPECT_GT(goldDrops, 0) << "half of the kills drop gold";
}

TEST_F(CombatScene, TheSkeletonChieftainsFallOpensWarpOne)
{
    // The hero is sent to the dungeon through a warp record made here, so no warp on the map has
    // to be walked to.
    TWarpObject toDungeon;
    toDungeon.worldIdToGo = static_cast<WorldID>(2);
    toDungeon.posToGo = eng::Vec2(1008, 1008);
    toDungeon.isEnterable = true;
    m_game->onGoWarp(toDungeon);
    const auto& warps = m_game->getMapManager().getWarps().getWarpSprites();
    // The game's warp record hangs on each sprite as user data, which is why the search goes
    // through the sprites.
    const auto warpOne = std::find_if(warps.begin(), warps.end(), [](eng::Sprite* sprite) {
        return static_cast<const TWarpObject*>(sprite->getUserData())->warpID == 1;
    });
    ASSERT_NE(warpOne, warps.end()) << "the second floor holds the closed warp";
    // The pointer is kept across the fight. The last expectation reads the same record again, so
    // the kill has to open the warp in place.
    const auto* record = static_cast<const TWarpObject*>((*warpOne)->getUserData());
    ASSERT_FALSE(record->isEnterable);

    // Placed from the hero's present position, because the warp has moved him away from HERO_AT.
    UnitSprite* chieftain = spawn(SKELETON_CHIEFTAIN, hero().getCoordPosition() + eng::Vec2(0, -32));
    chieftain->setHP(1);
    swingOnce();
    EXPECT_TRUE(record->isEnterable);
}

TEST_F(CombatScene, TheHeroWhoDiesInTheCemeteryComesBackInTheForest)
{
    // The level decides how much HP the hero returns with: a tenth here, half for the beginner in
    // the next test.
    m_game->getUserDataManager()->setClassLv(40);
    TWarpObject toCemetery;
    toCemetery.worldIdToGo = static_cast<WorldID>(7);
    toCemetery.posToGo = eng::Vec2(1008, 1008);
    toCemetery.isEnterable = true;
    m_game->onGoWarp(toCemetery);
    ASSERT_EQ(m_game->getNowWorldID(), 7);
    // Makes sure that a monster of kind 27 is around before the death, so that the search for
    // leftovers at the end has something to find if the units were not cleared.
    spawn(static_cast<MobID>(27), hero().getCoordPosition() + eng::Vec2(64, 0));
    const size_t cemeteryMonsters = m_game->getUnitManager().getAutoRemovableUnits().size();
    ASSERT_GT(cemeteryMonsters, 0u);

    hero().decreaseHp(hero().getHp(), NoAttribute, false);
    EXPECT_FALSE(hero().isAlive());
    // The dialog is due after 120 frames: not yet there at 119, open at 121.
    step(119);
    EXPECT_FALSE(CPopupManager::isShowPopup()) << "the dialog waits two seconds";
    step(2);
    ASSERT_TRUE(CPopupManager::isShowPopup());
    EXPECT_EQ(CPopupManager::getTitle(), "Game over");
    // Closing the dialog is what brings the hero back. The new map, the HP and the opacity are
    // checked straight after it, before the test steps the game again.
    press(eng::KeyCode::Back);
    release(eng::KeyCode::Back);

    EXPECT_EQ(m_game->getNowWorldID(), 4);
    EXPECT_TRUE(hero().isAlive());
    EXPECT_EQ(hero().getHp(), hero().getMaxHp() / 10) << "class 40 comes back with a tenth";
    EXPECT_EQ(hero().getOpacity(), 255);
    for (const UnitSprite* unit : m_game->getUnitManager().getAutoRemovableUnits())
        EXPECT_NE(unit->getMobData()->mobID, 27) << "the cemetery's monsters stayed behind";
    step(30);
    EXPECT_EQ(hero().getNowCommandData(), Hold);
}

TEST_F(CombatScene, ABeginnerComesBackWithHalfHisHp)
{
    hero().decreaseHp(hero().getHp(), NoAttribute, false);
    step(121);
    // Closes the dialog without a key press and must set off the same return as the back key does.
    CPopupManager::hideFromExternal();
    EXPECT_EQ(m_game->getNowWorldID(), 0);
    EXPECT_EQ(hero().getHp(), hero().getMaxHp() / 2);
    EXPECT_EQ(hero().getCoordPosition(), HERO_AT);
}

TEST_F(CombatScene, TheReturnedHeroNoLongerShowsReadyOnTheFeverButton)
{
    // Five blows fill the gauge; the 20 frames after each give the swing time to go on before the
    // next tap.
    for (int swing = 0; swing < 5; ++swing) {
        swingOnce();
        step(20);
    }
    const eng::Label* notice = m_game->getFeverButton()->getNoticeLabel();
    // These assertions show that the button did say "Ready" before the death, so the hidden label
    // at the end is a real change.
    ASSERT_TRUE(hero().isReadyFever());
    ASSERT_TRUE(notice->isVisible());
    ASSERT_EQ(notice->getString(), "Ready");

    hero().decreaseHp(hero().getHp(), NoAttribute, false);
    step(121);
    ASSERT_EQ(CPopupManager::getTitle(), "Game over");
    press(eng::KeyCode::Back);
    release(eng::KeyCode::Back);
    ASSERT_TRUE(hero().isAlive());
    EXPECT_FALSE(hero().isReadyFever()) << "death empties the gauge";
    EXPECT_FLOAT_EQ(m_game->getHeroButton()->getFeverBar()->getRatio(), 0.f);
    EXPECT_FALSE(notice->isVisible()) << "and nothing on the button says otherwise";
}

TEST_F(CombatScene, AMonsterKeepsAsManySummonsAsItsLevelAllows)
{
    // A level-5 monster may summon while it has at most 5 / 10 = 0 live summons: one at a time.
    UnitSprite* summoner = spawn(static_cast<MobID>(2), HERO_AT + eng::Vec2(96, -96));
    ASSERT_EQ(summoner->getMobData()->level, 5);
    // The first summon passes because 0 live summons is not above 0. The next call finds one
    // alive, 1 is above 0, and it is refused.
    ASSERT_TRUE(m_game->summonMonster(summoner, Summon));
    EXPECT_FALSE(m_game->summonMonster(summoner, Summon));
    EXPECT_FALSE(m_game->summonMonster(summoner, Teleport)) << "only the summon effect summons";

    // The newest unit stands at the end of the list, so back() is the one just summoned.
    UnitSprite* summoned = m_game->getUnitManager().getAutoRemovableUnits().back();
    EXPECT_TRUE(summoned->isSummonedBy(summoner->getTag()));
    EXPECT_EQ(summoned->getFamilyTag(), summoner->getFamilyTag());
    EXPECT_EQ(summoned->getMobData()->mobID, 27);
    EXPECT_EQ(summoned->getHp(), summoned->getMaxHp());

    // A dead summon gives nothing and frees the place.
    const int expBefore = m_game->getUserDataManager()->getClassExp();
    summoned->decreaseHp(summoned->getHp(), NoAttribute, false);
    EXPECT_EQ(m_game->getUserDataManager()->getClassExp(), expBefore);
    // The dead summon no longer counts even though no frame has passed since, so the count is 0
    // again and the call succeeds.
    EXPECT_TRUE(m_game->summonMonster(summoner, Summon));
}

TEST_F(CombatScene, TheHerosSummonsTakeFreeFixedTagsOnHisSide)
{
    ASSERT_TRUE(m_game->summonMonster(&hero(), Summon));
    // The hero's first summon takes the first tag of a fixed range, so it can be looked up by
    // number.
    UnitSprite* summoned = m_game->getUnitManager().getUnitByTag(FIRST_USER_SUMMON_TAG);
    ASSERT_NE(summoned, nullptr);
    EXPECT_EQ(summoned->getTeam(), UserTeam);
    EXPECT_FALSE(summoned->isMonster());
    EXPECT_EQ(summoned->getAiType(), AiPet);
    EXPECT_FALSE(m_game->summonMonster(&hero(), Summon)) << "without the summoning totem the hero keeps one";
}

TEST_F(CombatScene, AHitGoblinStrikesBackAndAnArcherShootsFromAfar)
{
    // Goblins only fight back; archers of an aggressive kind shoot whatever comes in range.
    UnitSprite* goblin = spawn(GOBLIN, HERO_AT + eng::Vec2(0, -32), nullptr, 1.f, true);
    swingOnce();
    release(eng::KeyCode::A);
    ASSERT_LT(goblin->getHp(), goblin->getMaxHp());
    const int hpAfterOurBlow = hero().getHp();
    step(180);
    EXPECT_LT(hero().getHp(), hpAfterOurBlow) << "the goblin answers the blow";
    // The goblin stands south of the hero, so it has to face north to strike him.
    EXPECT_EQ(goblin->getDirection(), North);
    EXPECT_EQ(m_game->getComboManager().getCombo(), 0) << "a hit on the hero ends the combo";

    // Clears the stage for the archer: the goblin dies, any popup is closed, 130 frames let the
    // body go, and the hero's HP is filled so that a later loss can only come from the arrows.
    goblin->decreaseHp(goblin->getHp(), NoAttribute, false);
    CPopupManager::hideFromExternal();
    step(130);
    hero().setHPtoMax();
    UnitSprite* archer = spawn(static_cast<MobID>(1), HERO_AT + eng::Vec2(0, 128), nullptr, 1.f, true);
    archer->setAiType(AiAggressive);
    step(240);
    EXPECT_LT(hero().getHp(), hero().getMaxHp()) << "arrows fly four tiles";
    // The archer has kept to the hero's column; 128 is four tiles of 32.
    EXPECT_EQ(archer->getCoordPosition().x, HERO_AT.x);
}

TEST_F(CombatScene, ADeadPetComesBackAfterAMinuteThatStandsStillWhileTheHeroIsDead)
{
    UnitSprite* pet = m_game->getPet1Unit();
    pet->getStatManager().addStat(CStatManager::BASIC_STAT_TAG, TStat());
    pet->setHPtoMax();
    pet->setAiType(AiPet);
    pet->setVisible(true);
    // The test asks through the quick button whether the pet is alive, so the button needs a
    // monster to stand for.
    m_game->getPet1Button()->setMobID(GOBLIN);
    m_game->commandToUnit(pet, TCommandData(Hold, 0), true);

    pet->decreaseHp(pet->getHp(), NoAttribute, false);
    EXPECT_FALSE(m_game->isAlivePet1ByQuickButton());
    EXPECT_EQ(m_game->getRemainingSecondToResurrectionPet1(), 60);
    // 1800 frames are 30 seconds, which leaves 30 of the 60.
    step(30 * 60);
    EXPECT_EQ(m_game->getRemainingSecondToResurrectionPet1(), 30);
    EXPECT_EQ(pet->getOpacity(), 0) << "the body faded but stays in the registry";
    EXPECT_EQ(m_game->getUnitManager().getUnitByTag(PET1_TAG), pet);

    hero().decreaseHp(hero().getHp(), NoAttribute, false);
    // Ten seconds pass with the hero dead and must not be taken off the 30 that remain.
    step(10 * 60);
    EXPECT_EQ(m_game->getRemainingSecondToResurrectionPet1(), 30) << "the countdown waits for the hero";
    CPopupManager::hideFromExternal();
    // The countdown goes on from 30 once the hero is back; the extra frame carries it past the
    // end.
    step(30 * 60 + 1);
    EXPECT_TRUE(m_game->isAlivePet1ByQuickButton());
    EXPECT_TRUE(pet->isAlive());
    EXPECT_EQ(pet->getHp(), 15) << "a tenth of 150";
    EXPECT_EQ(pet->getOpacity(), 255);
    EXPECT_LE(pet->getCoordPosition().distance(hero().getCoordPosition()), 64.f) << "back beside the hero";
}

TEST_F(CombatScene, FiveSwingsReadyTheFeverWhoseBlowsCastTheFeverFireWhileMpLasts)
{
    for (int swing = 0; swing < 5; ++swing) {
        // Checked before each swing, so the fever must not be ready after four blows, only after
        // the fifth.
        EXPECT_FALSE(hero().isReadyFever());
        swingOnce();
        step(20);
    }
    EXPECT_TRUE(hero().isReadyFever()) << "blows count whether they hit or not";
    ASSERT_TRUE(m_game->useFever());
    EXPECT_TRUE(hero().isFever());
    EXPECT_FALSE(m_game->useFever());

    // A fever fire drawn every blow (weight 1) costs its 10 MP; without the MP it is not cast.
    hero().addFeverFireSkill(TMobSkillData{FeverFire1, 5, 0.5f, 1.f});
    // Two casts take the 25 MP to 15 and then 5. The third blow cannot pay 10, so nothing is cast
    // and 5 stays.
    hero().setMP(25);
    hero().unschedule("recoverHpMp"); // MP changes only by the casts
    const std::vector<int> mpAfterEachSwing = {15, 5, 5};
    for (const int mp : mpAfterEachSwing) {
        swingOnce();
        EXPECT_EQ(hero().getMp(), mp);
        step(20);
    }

    hero().decreaseHp(hero().getHp(), NoAttribute, false);
    EXPECT_FALSE(hero().isFever()) << "dying ends the fever";
    // The count to the next fever starts over at the full five blows.
    EXPECT_EQ(hero().getFeverManager().getRemainAtkCount(), 5);
}

} // namespace
