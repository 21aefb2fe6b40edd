/*
 * Puts the hero of a real game beside catalog monsters and checks what the forecast and the fight
 * record say about them. The forecast is asked repeatedly about one chieftain while equipment or
 * support changes step by step, and the answers are compared with one another, so exact damage
 * figures don't matter. The fight record is fed made-up seconds and a false expectation to see
 * what it learns. Equipment and levels stay on the hero from step to step, so the order inside a
 * test matters.
 */
#include "support/GameHarness.h"

#include "catalogs/CMobDataManager.h"
#include "dev/bots/PlaythroughCombat.h"
#include "dev/bots/PlaythroughFights.h"
#include "playerdata/TGiveExp.h"

namespace {

constexpr MobID GOBLIN = MobID(0), ORC = MobID(3), ORC_ARCHER = MobID(4), SKELETON_CHIEFTAIN = MobID(9);
/// Class experience that takes a new hero to about level 20.
constexpr int EXP_TO_LEVEL_20 = 20000;

/// The forecast and the fight record on the real game's units: the hero and monsters put beside him.
class PlaythroughCombatTest : public GameHarness {
  protected:
    /// A wild monster of its own family two tiles east of the hero, standing still.
    UnitSprite& spawn(MobID mob)
    {
        CUnitManager& units = m_game->getUnitManager();
        // Raised before the unit is added, so that two monsters spawned in one test don't end up
        // in the same family.
        units.increaseFamiliTag();
        UnitSprite* unit = units.addUnit_autoRemovable(hero().getCoordPosition() + eng::Vec2(64.f, 0.f),
                                                       MonsterTeam, Ground1x1);
        const TMobData* record = CMobDataManager::getMobData(mob);
        unit->setMobData(record, nullptr, record->isBoss, 1.f, false);
        unit->setIsMonster(true);
        unit->setAiType(AiNone);
        return *unit;
    }
    // The totem has to be in the user data before it is equipped, since equipMonster gets a
    // reference to the stored record and the lookup is dereferenced unchecked. The game is told
    // last, once the slot is filled.
    void wear(MonsterSlot slot, MobID mob)
    {
        CUserDataManager& userData = *m_game->getUserDataManager();
        userData.addMonster(mob);
        userData.equipMonster(slot, *userData.getSdMonsterDataByMobID(mob));
        m_game->onChangedMonsterEquiped();
    }
    void levelUp()
    {
        m_game->getUserDataManager()->addExp(TGiveExp{EXP_TO_LEVEL_20, 1});
        // Refilled after the experience is added, so that the hero enters the forecast with the
        // full HP and MP of the new level.
        hero().setHPtoMax();
        hero().setMPtoMax();
    }
};

TEST_F(PlaythroughCombatTest, ANewHeroBeatsAGoblinAndNotTheSkeletonChieftain)
{
    const PlaythroughCombat::Support alone;
    EXPECT_TRUE(PlaythroughCombat::forecast(hero(), spawn(GOBLIN), alone).heroWins);
    UnitSprite& chieftain = spawn(SKELETON_CHIEFTAIN);
    EXPECT_FALSE(PlaythroughCombat::forecast(hero(), chieftain, alone).heroWins);
    EXPECT_FALSE(PlaythroughCombat::isBeatable(hero(), chieftain, alone));
}

TEST_F(PlaythroughCombatTest, FeverChillPetsAndKitingEachTurnTheForecastTheirWay)
{
    levelUp();
    wear(MonsterSlotMain, ORC);
    UnitSprite& chieftain = spawn(SKELETON_CHIEFTAIN);
    const PlaythroughCombat::Support alone;
    // The baseline is taken with the orc already worn, so that the next forecast differs from it
    // by the fever alone.
    const PlaythroughCombat::Forecast plain = PlaythroughCombat::forecast(hero(), chieftain, alone);

    PlaythroughCombat::Support fever;
    fever.feverSeconds = 60.f;
    const PlaythroughCombat::Forecast feverish = PlaythroughCombat::forecast(hero(), chieftain, fever);
    EXPECT_GT(feverish.heroDamagePerSecond, plain.heroDamagePerSecond) << "quicker blows and the orc's burst";

    wear(MonsterSlotSub1, ORC_ARCHER); // its fever skill is a water beam
    const PlaythroughCombat::Forecast chilling = PlaythroughCombat::forecast(hero(), chieftain, fever);
    EXPECT_LT(chilling.monsterDamagePerSecond, feverish.monsterDamagePerSecond)
        << "a chilled chieftain strikes slower";

    wear(MonsterSlotPet1, ORC);
    // Copied from the fever support, so that the pet is the only difference from the chilling
    // forecast.
    PlaythroughCombat::Support withPet = fever;
    withPet.pets = {m_game->getPet1Unit()};
    const PlaythroughCombat::Forecast helped = PlaythroughCombat::forecast(hero(), chieftain, withPet);
    EXPECT_GT(helped.heroDamagePerSecond, chilling.heroDamagePerSecond);
    withPet.petsTakeTheBlows = true;
    const PlaythroughCombat::Forecast shielded = PlaythroughCombat::forecast(hero(), chieftain, withPet);
    // Either sign will do: the fight may go on longer because the hero survives longer, or end
    // with more of his HP left.
    EXPECT_TRUE(shielded.seconds > helped.seconds || shielded.heroHpLeft > helped.heroHpLeft)
        << "the hero lasts longer while the pet draws the blows";

    wear(MonsterSlotMain, ORC_ARCHER); // archer looks, quicker on foot than the chieftain
    // Back to the support without fever or pets, so the fair comparison is with the plain
    // forecast, not the fevered ones.
    const PlaythroughCombat::Forecast kiting = PlaythroughCombat::forecast(hero(), chieftain, alone);
    EXPECT_LT(kiting.monsterDamagePerSecond, plain.monsterDamagePerSecond / 2.f);
}

TEST_F(PlaythroughCombatTest, OnlyAFightFoughtToItsEndTeachesTheRates)
{
    levelUp();
    UnitSprite& goblin = spawn(GOBLIN);
    PlaythroughCombat::Forecast expected;
    expected.heroDamagePerSecond = 1000.f; // far above what the hero deals: the record must learn it
    expected.monsterDamagePerSecond = 10.f;
    const std::vector<UnitSprite*> units = m_game->getUnitManager().getAutoRemovableUnits();
    // No frame is stepped here; time is only the number given to observe. With 6 seconds the
    // goblin is the target seven times, at 0 to 6. A last call without a target then ends the
    // fight, at 6.5 when the goblin has died or at 16 when it still lives.
    auto fightFor = [&](PlaythroughFights& fights, double seconds, bool toTheEnd) {
        for (double t = 0; t <= seconds; t += 1.0)
            fights.observe(hero(), &goblin, units, t, expected);
        if (toTheEnd)
            goblin.setDie();
        fights.observe(hero(), nullptr, units, seconds + (toTheEnd ? 0.5 : 10.0), expected);
    };

    PlaythroughFights brokenOff;
    fightFor(brokenOff, 6, false);
    PlaythroughCombat::Support untaught;
    brokenOff.correct(GOBLIN, untaught);
    // A factor of exactly 1 shows that the broken-off fight left the support as it was built.
    EXPECT_EQ(untaught.dealtFactor, 1.f);
    EXPECT_NE(brokenOff.describe().find("broke off"), std::string::npos) << brokenOff.describe();

    PlaythroughFights won;
    goblin.setHPtoMax();
    fightFor(won, 6, true);
    PlaythroughCombat::Support taught;
    won.correct(GOBLIN, taught);
    EXPECT_LT(taught.dealtFactor, 1.f) << won.describe();
    EXPECT_NE(won.describe().find("1 won"), std::string::npos) << won.describe();
}

} // namespace
