/*
 * Turns the outcome of blows into what the player gains or loses. onAttack and onHeal work through
 * the unit manager, and dieUnit sorts each death by kind: monsters pay out experience, totems and
 * drops, summons merely fade, and pets and the hero fade but stay available for a return. The
 * hero's death pauses the pets' countdowns, and onResurrectionUser resumes them. summonMonster
 * marks each new unit with its summoner's tag, which both the summon limit and the sorting of
 * deaths depend on.
 */
#include "scene/HelloWorld.h"

#include <algorithm>

#include "catalogs/CItemManager.h"
#include "catalogs/CMobDataManager.h"
#include "catalogs/TsdMonsterData.h"
#include "core/GameRandom.h"
#include "effects/CEffectDataManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "hud/QuickButton.h"
#include "menus/CPopupManager.h"
#include "units/UnitSprite.h"

// Blows, heals, deaths and returns, summons and the hero's fever: where a hit turns into its
// consequences for the player.

namespace {
constexpr float BODY_FADE_SECONDS = 2.0f;
// As long as the body's fade, so the popup arrives when the hero has faded. The two run
// separately, and changing one does not move the other.
constexpr float RESURRECTION_POPUP_DELAY = 2.0f;
constexpr int PET_RESURRECTION_SECONDS = 60;
constexpr int MIDDLE_BOSS_EXP_BONUS = 10;
constexpr int GOLD_EXTRA_PIECES = 10;
constexpr int BEGINNER_CLASS_LV = 6;
constexpr int MULTI_SHOT_FROM = 3;
/// The kind that opens warp 1 when it falls, and the warp it opens.
constexpr MobID WARP_KEEPER_MOB = static_cast<MobID>(9);
constexpr int WARP_KEEPER_WARP_ID = 1;
/// The summoning kind: its totem level sets how many summons the hero keeps.
constexpr MobID SUMMONER_MOB = static_cast<MobID>(28);
} // namespace

int HelloWorld::onAttack(IAttackable* attacker, EffectID hitEffect, bool countCombo)
{
    const int hits = m_unitManager.onAttack(attacker, hitEffect);
    // The combo grows by one per blow, however many it hit: a blow on four units adds one and also
    // shows the multi-shot display. The hit count goes back to the caller for every attacker.
    if (hits > 0 && attacker && attacker->isUserTag()) {
        if (countCombo)
            m_comboManager.addCombo();
        if (hits >= MULTI_SHOT_FROM)
            displayMultiShot(hits);
    }
    return hits;
}

void HelloWorld::onHeal(UnitTeam team, eng::Rect& rect, int amount, EffectID /*effect*/)
{
    for (UnitSprite* unit : m_unitManager.getAllUnits()) {
        // Heals living units of the team whose ground rectangle meets the area, the healer
        // included if he stands in it. Undead units gain nothing.
        if (unit->getTeam() != team || !unit->isAlive() || unit->isUndeadType() ||
            !unit->getGroundRect().intersectsRect(rect))
            continue;
        unit->increaseHp(amount);
        CEffectDataManager::addEffect(unit, Heal, nullptr);
    }
}

void HelloWorld::clearCombo() { m_comboManager.clearCombo(); }

// --- deaths -----------------------------------------------------------------------------------

void HelloWorld::dieUnit(UnitSprite* unit)
{
    if (!unit)
        return;
    unit->playSoundOfDead();
    // Must be asked before isMonster: a monster's summon is flagged as both, and would otherwise
    // pay experience and drop items.
    if (unit->isSummoned())
        onDieSummoned(unit);
    else if (unit->isMonster())
        onDieMonster(unit);
    else if (unit->getTag() == USER_TAG)
        onDieUser();
    else if (unit->getTag() == PET1_TAG)
        onDiePet1();
    else if (unit->getTag() == PET2_TAG)
        onDiePet2();
}

void HelloWorld::onDieMonster(UnitSprite* unit)
{
    // A monster without a record gives nothing, but its body is still removed below.
    if (const TMobData* record = unit->getMobData()) {
        TGiveExp give;
        // A middle boss worth 25 gives 35.
        give.exp = record->exp + (unit->isMiddleBoss() ? MIDDLE_BOSS_EXP_BONUS : 0);
        give.level = record->level;
        m_userDataManager.addExp(give);
        updateExpBarAll();
        // The popup appears only when addMonster returns true.
        if (m_userDataManager.addMonster(record->mobID))
            CPopupManager::showInfoOfGetNewMonster(record->mobID);
        dropItemsOfKill(*unit);
        if (record->mobID == WARP_KEEPER_MOB) {
            m_mapManager.setEnterableWarpByWarpID(WARP_KEEPER_WARP_ID);
            displayWarpBeCanEnter();
        }
    }
    fadeOutAndRemoveBody(unit);
}

void HelloWorld::dropItemsOfKill(const UnitSprite& unit)
{
    // Read without a null check, so the caller must have made sure the unit has a record, as
    // onDieMonster does.
    const TMobData* record = unit.getMobData();
    const std::vector<TDropItemData>& drops = unit.isMiddleBoss() ? record->middleBossDrops : record->drops;
    for (const TDropItemData& drop : drops) {
        // Each entry is drawn for separately, so one kill can drop several items or none. With a
        // probability of 0.25, a draw of 0.1 drops the item and a draw of 0.25 does not.
        const double r = drawGameRandom();
        if (r >= drop.probability)
            continue;
        TsdItemData item = CItemManager::getNewSdItemData(drop.item);
        item.var = drop.count;
        // Gold takes a second draw for its amount, and the fraction is cut off: a count of 5 with
        // a draw of 0.73 gives 12.3, stored as 12.
        if (drop.item == ItemGold)
            item.var = static_cast<int>(static_cast<double>(drop.count) + drawGameRandom() * GOLD_EXTRA_PIECES);
        addDropedItem(item, unit.getCoordPosition());
    }
}

void HelloWorld::onDieSummoned(UnitSprite* unit) { fadeOutAndRemoveBody(unit); }

void HelloWorld::fadeOutAndRemoveBody(UnitSprite* unit)
{
    // The callback holds the tag and not the pointer. Until it runs, a fallen summon of the hero
    // keeps its tag taken, though it no longer counts against the summon limit.
    const int tag = unit->getTag();
    unit->runAction(eng::Sequence::create(eng::FadeOut::create(BODY_FADE_SECONDS),
                                          eng::CallFunc::create([this, tag] { m_unitManager.removeUnit(tag); })));
}

void HelloWorld::onDiePet1() { onDiePet(m_pet1Unit, m_pet1Button); }

void HelloWorld::onDiePet2() { onDiePet(m_pet2Unit, m_pet2Button); }

void HelloWorld::onDiePet(UnitSprite* pet, QuickButton* button)
{
    if (button)
        button->onDiePet(PET_RESURRECTION_SECONDS);
    // The body only fades and is not removed, since m_pet1Unit and m_pet2Unit go on pointing at it
    // for the pet's return.
    pet->fadeOutWhileDead(BODY_FADE_SECONDS);
}

void HelloWorld::onDieUser()
{
    m_userUnit->suspendFever();
    // Pets do not count down while the hero lies dead; onResurrectionUser has to resume both
    // buttons.
    for (QuickButton* button : {m_pet1Button, m_pet2Button})
        if (button)
            button->pauseScheculeResurrectionPet();
    m_userDataManager.onDieUser();
    delayAndPopupForResurrectionUser();
    m_userUnit->fadeOutWhileDead(BODY_FADE_SECONDS);
}

void HelloWorld::delayAndPopupForResurrectionUser()
{
    // Runs on the layer and not on the hero, so the delay does not depend on his own actions.
    runAction(eng::Sequence::create(eng::DelayTime::create(RESURRECTION_POPUP_DELAY),
                                    eng::CallFunc::create([] { CPopupManager::showResurrectionUser(); })));
}

// --- returns ----------------------------------------------------------------------------------

void HelloWorld::onResurrectionUser()
{
    // A second call, or one while he lives, changes nothing.
    if (!m_userUnit || m_userUnit->isAlive())
        return;
    // The world changes first, so the free spot is found among the walls he comes back to.
    m_mapManager.setWorldIdToResurrectionAndLoadTmxIfNeed();
    resurrectUnitAtPosition(m_userUnit, m_userUnit->getCoordPosition());
    // Has to follow resurrectUnitAtPosition, which sets HP to a tenth and would undo the larger
    // share.
    setUserHpMoreRecoverIfBeginnerWhenResurrect();
    setViewpointCenter(m_userUnit->getPosition());
    for (QuickButton* button : {m_pet1Button, m_pet2Button})
        if (button)
            button->resumeScheculeResurrectionPet();
    // Death emptied the gauge; the button's "Ready" goes with it.
    if (m_feverButton)
        m_feverButton->stopActionOfReadyFever();
    m_userUnit->showAgainAfterDeath();
}

void HelloWorld::setUserHpMoreRecoverIfBeginnerWhenResurrect()
{
    // Class level 5 returns with half his HP, level 6 with the usual tenth.
    if (m_userDataManager.getClassLv() < BEGINNER_CLASS_LV) {
        m_userUnit->setHpByRatio(0.5f);
        m_userUnit->updateHpBar();
    }
}

void HelloWorld::resurrectUnitAtPosition(UnitSprite* unit, const eng::Vec2& position)
{
    if (!unit)
        return;
    // A copy, because setUnitPositionAtEmpty takes a changeable reference and the requested
    // position is const.
    eng::Vec2 point = position;
    setUnitPositionAtEmpty(unit, point);
    unit->setForceCommandData(TCommandData(Hold, 0));
    unit->setHpByRatio(0.1f);
    unit->updateHpBar();
    CEffectDataManager::addEffect(unit, Teleport, nullptr);
    unit->clearAiData();
    unit->setVisibleHpBar(true);
    unit->setVisibleShadow(true);
    unit->setForceCommandData(TCommandData(Hold, 0));
    commandToUnit(unit, TCommandData(Hold, 0), true);
    unit->setVisibleCellIndication(true);
    unit->setVisible(true);
}

// Without a button there is no countdown to ask, so the pet counts as alive and the remaining time
// is 0.
bool HelloWorld::isAlivePet1ByQuickButton() { return !m_pet1Button || m_pet1Button->isAlivePet(); }

bool HelloWorld::isAlivePet2ByQuickButton() { return !m_pet2Button || m_pet2Button->isAlivePet(); }

int HelloWorld::getRemainingSecondToResurrectionPet1()
{
    return m_pet1Button ? m_pet1Button->getRemainingSecondToResurrectionPet() : 0;
}

int HelloWorld::getRemainingSecondToResurrectionPet2()
{
    return m_pet2Button ? m_pet2Button->getRemainingSecondToResurrectionPet() : 0;
}

// --- summons ----------------------------------------------------------------------------------

bool HelloWorld::isSummonableCount(int capacity, int summonerTag)
{
    const std::vector<UnitSprite*> units = m_unitManager.getAllUnits();
    const long summons = std::count_if(units.begin(), units.end(), [summonerTag](const UnitSprite* unit) {
        return unit->isAlive() && unit->isSummonedBy(summonerTag);
    });
    // Asked before the new unit is added, hence <=. Whole-number division makes a capacity of 25
    // into 2, so with two alive a third may still come; a capacity below 10 allows one at a time.
    return summons <= capacity / 10;
}

int HelloWorld::getLowestFreeUserSummonTag() const
{
    // Both ends of the range are usable. When every tag is taken the caller gets NO_UNIT_TAG and
    // gives up the summon.
    for (int tag = FIRST_USER_SUMMON_TAG; tag <= LAST_USER_SUMMON_TAG; ++tag)
        if (!m_unitManager.getUnitByTag(tag))
            return tag;
    return NO_UNIT_TAG;
}

bool HelloWorld::summonMonster(UnitSprite* summoner, EffectID effect)
{
    const TMobData* record = CMobDataManager::getMobData(SUMMONED_MOB);
    if (effect != Summon || !summoner || !record)
        return false;
    const eng::Vec2 at = summoner->getCoordPosition();
    UnitSprite* unit = nullptr;
    if (summoner->getTeam() == UserTeam) {
        // The level of the summoner kind's totem sets the limit here, while the level of the
        // summoned kind's totem sets the stats below.
        if (!isSummonableCount(m_userDataManager.getMonsterLv(SUMMONER_MOB), summoner->getUnitTag()))
            return false;
        const int tag = getLowestFreeUserSummonTag();
        if (tag == NO_UNIT_TAG)
            return false;
        unit = m_unitManager.addUnit_fixed(tag, summoner->getFamilyTag(), at, summoner->getTeam(), Ground1x1);
        if (!unit)
            return false;
        // The level is raised to at least 1, so stats are never asked for at level 0.
        const TsdMonsterData totem(SUMMONED_MOB, 0, std::max(1, m_userDataManager.getMonsterLv(SUMMONED_MOB)), 0);
        const TStat stat = CMobDataManager::getStatWithLevel(&totem);
        unit->setMobData(record, &stat, false, 1.f, true);
        unit->setAiType(AiPet);
    } else if (summoner->getTeam() == MonsterTeam && summoner->getMobData()) {
        // A monster's own level is its capacity: level 30 allows a fourth summon while three live.
        if (!isSummonableCount(summoner->getMobData()->level, summoner->getUnitTag()))
            return false;
        unit = m_unitManager.addUnit_autoRemovable(at, summoner->getTeam(), Ground1x1);
        if (!unit)
            return false;
        unit->setMobData(record, nullptr, false, 1.f, true);
        unit->setIsMonster(true);
        // Set by hand because addUnit_autoRemovable, unlike addUnit_fixed, is given no family tag.
        unit->setFamilyTag(summoner->getFamilyTag());
    } else {
        return false;
    }
    // Needed on both paths: isSummonableCount finds the summoner's units by this tag, and dieUnit
    // uses the mark to withhold rewards.
    unit->setSummoned(summoner->getUnitTag());
    unit->setHpByRatio(1.f);
    unit->updateHpBar();
    unit->setForceCommandData(TCommandData(Hold, 0));
    commandToUnit(unit, TCommandData(Hold, 0), true);
    return true;
}

// --- fever ------------------------------------------------------------------------------------

bool HelloWorld::useFever() { return m_userUnit && m_userUnit->useFever(); }

void HelloWorld::refreshFeverFires()
{
    if (!m_userUnit)
        return;
    // Emptied first, so calling this after each change of totems does not pile up old fires. A
    // slot whose kind has no record adds none.
    m_userUnit->clearFeverFireSkill();
    for (const MonsterSlot slot : {MonsterSlotMain, MonsterSlotSub2, MonsterSlotSub1}) {
        if (const TMobData* record = CMobDataManager::getMobData(m_userDataManager.getMobIdBySlot(slot)))
            m_userUnit->addFeverFireSkill(record->subSkill);
    }
}
