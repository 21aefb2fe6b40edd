/*
 * Joins the saved player data to the hero and pet units of the scene. A change goes into the basic
 * data or an inventory first, and an apply method then carries the result into the unit's stat
 * layers, skin and HP. Each source of stats has its own layer, so one slot can be refreshed
 * without touching the others. When there is no scene or hero, the data still changes and the unit
 * steps are skipped. Saving writes all parts before switching the slot pointer, so that one flush
 * commits them together.
 */
#include "playerdata/CUserDataManager.h"

#include <algorithm>
#include <array>
#include <limits>

#include "catalogs/CItemManager.h"
#include "catalogs/CMobDataManager.h"
#include "catalogs/CSkinManager.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "playerdata/SAVE_KEY.h"
#include "scene/ICallToScene.h"
#include "units/UnitSprite.h"

namespace {

/// The hero's stat layer of each item slot, and of the Main, Sub 1 and Sub 2 totems.
constexpr std::array<int, 8> ITEM_SLOT_LAYERS = {3, 1, 2, 4, 5, 6, 7, 8};
// Indexed by MonsterSlot, Main first; the pet slots have no entry and must be turned away before
// the lookup.
constexpr std::array<int, 3> TOTEM_SLOT_LAYERS = {9, 10, 11};
/// Each pet's layer that mirrors the hero's defence.
constexpr int PET_DEFENCE_LAYER = 2;
// Has to match CMonsterInventory::MAX_MONSTER_LV: `load` clamps to that one, so a higher limit
// here would be cut back on the next load.
constexpr int MAX_TOTEM_LV = 30;
constexpr int BEGINNER_TOTEM_KINDS = 3;
constexpr float EMPTIED_PET_HP_RATIO = 0.01f;

const TStat ALL_STATS_ONE(1, 1, 1, 1, 1, 1, 0, 0, 0, 0);

bool isPetSlot(MonsterSlot slot) { return slot == MonsterSlotPet1 || slot == MonsterSlotPet2; }

} // namespace

int getPriceToEquipMonster(int classLv)
{
    // Each bound belongs to the next step: level 9 pays 10, level 10 pays 50 and level 25 pays
    // 200.
    if (classLv < 10)
        return 10;
    if (classLv < 15)
        return 50;
    if (classLv < 20)
        return 100;
    if (classLv < 25)
        return 150;
    return 200;
}

// --- life cycle -------------------------------------------------------------------------------

void CUserDataManager::init(ICallToScene* scene)
{
    m_scene = scene;
    m_basicData.init(scene);
    SAVE_KEY::init();
}

void CUserDataManager::load()
{
    // The uid counter lives outside the slots: uids are never handed out twice, whichever slot loads.
    const eng::KeyValueStore* store = eng::KeyValueStore::getShared();
    const int lastUid = store ? store->getInteger(SAVE_KEY::LAST_ITEM_UID, 0) : 0;
    if (lastUid < 0)
        eng::Log::warning("save: LAST_ITEM_UID " + std::to_string(lastUid) + " is negative; using 0");
    CItemManager::setLastItemUID(std::max(0, lastUid));
    // Every save names its slot; a store that has never been saved to has no pointer.
    constexpr int NO_POINTER = std::numeric_limits<int>::min();
    // The default is a value no real pointer is expected to have, so a stored 0 still counts as a
    // save.
    m_hasLoadedSave = store && store->getInteger(SAVE_KEY::DATA_PTR, NO_POINTER) != NO_POINTER;
    m_basicData.load();
    m_itemInventory.load();
    m_monsterInventory.load();
}

bool CUserDataManager::save()
{
    eng::KeyValueStore* store = eng::KeyValueStore::getShared();
    if (!store)
        return false;
    store->setInteger(SAVE_KEY::LAST_ITEM_UID, CItemManager::getLastItemUID());
    m_basicData.save();
    m_itemInventory.save();
    m_monsterInventory.save();
    // The pointer moves after the data and before the flush, so the commit that brings the new
    // contents also makes their slot current.
    SAVE_KEY::toggleDataPtr();
    if (store->flush())
        return true;
    // Nothing was committed: the slot named before stays the complete save, on disk and here.
    SAVE_KEY::toggleDataPtr();
    return false;
}

void CUserDataManager::applyEquipedToUnitAll()
{
    applyUserBasicStat();
    if (UnitSprite* hero = m_scene ? m_scene->getUserUnit() : nullptr)
        hero->setAiType(AiNone);
    for (int slot = ItemSlotWeapon; slot < ItemSlotNone; ++slot)
        applyEquipedToUnit(static_cast<ItemSlot>(slot));
    for (int slot = MonsterSlotMain; slot < NoMonsterSlot; ++slot)
        applyEquipedToUnit(static_cast<MonsterSlot>(slot));
    // Position, HP and MP come last, when the stat layers that decide the maxima are in place.
    applyUnitData();
}

void CUserDataManager::applyUnitData()
{
    UnitSprite* hero = m_scene ? m_scene->getUserUnit() : nullptr;
    if (!hero)
        return;
    hero->placeAt(getUserCoordPosition());
    hero->setHP(m_basicData.getUserHp());
    hero->setMP(m_basicData.getUserMp());
    hero->updateHpBar();
    hero->setForceCommandData(TCommandData(Hold, 0));
    m_scene->commandToUnit(hero, TCommandData(Hold, 0), true);
}

// --- rules ------------------------------------------------------------------------------------

void CUserDataManager::applyUserBasicStat()
{
    UnitSprite* hero = m_scene ? m_scene->getUserUnit() : nullptr;
    if (!hero)
        return;
    // Each part is rounded down by itself. A basic bonus of 2 and 37 totem levels give 2 + 3 = 5
    // points. The full bonus is worked out anew on each call, not as a difference, so calling this
    // again after any level change is enough.
    const int bonus = m_basicData.getBonusAllStat() + m_monsterInventory.getTotalLevel() / 10;
    hero->getStatManager().addStat(CStatManager::BASIC_STAT_TAG, TStat() + ALL_STATS_ONE * bonus);
}

void CUserDataManager::setClassLv(int level)
{
    m_basicData.setClassLv(level);
    applyUserBasicStat();
    // A lower level can shrink the maxima below the current HP or MP.
    if (UnitSprite* hero = m_scene ? m_scene->getUserUnit() : nullptr)
        hero->keepVitalsWithinMaxima();
}

void CUserDataManager::addExp(const TGiveExp& give)
{
    // The experience call stands first so that it runs even without a scene; swapping the two
    // conditions would lose experience.
    if (m_basicData.addExpAndIsLevelUp(give) && m_scene) {
        m_scene->onClassUp();
        applyUserBasicStat();
    }
    const UnitSprite* hero = m_scene ? m_scene->getUserUnit() : nullptr;
    for (const MonsterSlot slot : {MonsterSlotMain, MonsterSlotSub1, MonsterSlotSub2}) {
        // The totems worn by the hero learn only while the hero lives; each pet below depends on
        // its own unit instead.
        if (hero && hero->isAlive())
            addExp(m_monsterInventory.getMonsterDataBySlot(slot), give);
    }
    for (const MonsterSlot slot : {MonsterSlotPet1, MonsterSlotPet2}) {
        const UnitSprite* pet = getPetUnitOfSlot(slot);
        if (pet && pet->isAlive())
            addExp(m_monsterInventory.getMonsterDataBySlot(slot), give);
    }
}

void CUserDataManager::addExp(TsdMonsterData* totem, const TGiveExp& give)
{
    if (!totem)
        return;
    // Higher totems learn less from the same kill: 20 experience gives a level 5 totem 15 and a
    // level 30 totem nothing.
    const int gain = std::max(0, give.exp - totem->lv);
    constexpr int most = std::numeric_limits<int>::max();
    // Compares by subtracting from the maximum, because adding first could overflow; the sum stops
    // at the largest int.
    totem->exp = most - gain < totem->exp ? most : totem->exp + gain;
    // One gain can pass several levels. With 250 experience and 100 needed, the totem rises once
    // and keeps 150, which is then held against the next requirement. At the top level experience
    // just piles up.
    while (totem->lv < MAX_TOTEM_LV && totem->exp >= totem->nextExp) {
        ++totem->lv;
        // The old requirement must be taken off before the next line replaces it.
        totem->exp -= totem->nextExp;
        totem->nextExp = CMobDataManager::getNextExpToLevelUp(totem->mobID, totem->lv);
        // One more totem level may complete another ten and raise the hero's bonus.
        applyUserBasicStat();
    }
}

void CUserDataManager::applyEquipedToUnit(ItemSlot slot)
{
    UnitSprite* hero = m_scene ? m_scene->getUserUnit() : nullptr;
    if (slot < ItemSlotWeapon || slot >= ItemSlotNone || !hero)
        return;
    // Layers do not follow slot order: slot 0 uses layer 3 and slot 1 uses layer 1. The range test
    // above keeps this index inside the table.
    const int layer = ITEM_SLOT_LAYERS[static_cast<size_t>(slot)];
    const TsdItemData* item = m_itemInventory.getSdItemDataBySlot(slot);
    // A shield gives nothing to a ranged fighter.
    if (item && !(slot == ItemSlotShield && hero->isAttackTypeLong()))
        hero->getStatManager().addStat(layer, CItemManager::getStatWithEnchant(item));
    else
        hero->getStatManager().removeStat(layer);
    // The pets mirror the hero's defence, which this slot may just have changed.
    applyUserDefenceToPets();
}

void CUserDataManager::applyEquipedToUnit(MonsterSlot slot)
{
    UnitSprite* hero = m_scene ? m_scene->getUserUnit() : nullptr;
    // `unequipMonster` passes NoMonsterSlot when nothing was taken off, and the call ends here.
    if (slot < MonsterSlotMain || slot >= NoMonsterSlot || !hero)
        return;
    const TsdMonsterData* totem = m_monsterInventory.getMonsterDataBySlot(slot);
    // An empty slot leaves record null, and the branches below take that as "remove what this slot
    // gave".
    const TMobData* record = totem ? CMobDataManager::getMobData(totem->mobID) : nullptr;
    if (!isPetSlot(slot)) {
        const int layer = TOTEM_SLOT_LAYERS[static_cast<size_t>(slot)];
        if (record)
            hero->getStatManager().addStat(layer, CMobDataManager::getStatWithLevelForApplyMainSub(totem));
        else
            hero->getStatManager().removeStat(layer);
        if (slot == MonsterSlotMain) {
            // The Main totem decides how the hero looks; with none worn, the user's own skin
            // returns.
            hero->setSkinData(record ? record->skin : CSkinManager::getSkinData(SkinUser));
            m_scene->commandToUnit(hero, TCommandData(Hold, 0), true);
            // The attack type may have changed, and with it what the shield gives.
            applyEquipedToUnit(ItemSlotShield);
        }
        return;
    }

    UnitSprite* pet = getPetUnitOfSlot(slot);
    if (!pet)
        return;
    // The unit object stays in the scene for later use, so an empty slot hides it, takes its stats
    // away and marks it dead.
    if (!record) {
        pet->setVisible(false);
        pet->getStatManager().removeStat(CStatManager::BASIC_STAT_TAG);
        pet->setDie();
        pet->keepVitalsWithinMaxima(); // its MP too, with no kind left to give it any
        return;
    }
    pet->setVisible(true);
    pet->clearAiData();
    pet->setAiType(AiPet);
    const TStat stat = CMobDataManager::getStatWithLevel(totem);
    pet->setMobData(record, &stat, false, 1.f, false);
    pet->setIsMonster(false);
    // The saved ratio belongs to the slot, not to the kind, and can be turned into HP only after
    // setMobData has given the pet its new stats.
    pet->setHpByRatio(slot == MonsterSlotPet1 ? m_basicData.getPet1HpRatio() : m_basicData.getPet2HpRatio());
    pet->updateHpBar();
    // A ratio of 0 means the pet fell and is still waiting to return, so it is equipped but stays
    // dead and hidden.
    if (pet->isAlive()) {
        pet->setForceCommandData(TCommandData(Hold, 0));
        m_scene->commandToUnit(pet, TCommandData(Hold, 0), true);
    } else {
        pet->setDie();
        pet->setVisible(false);
    }
    eng::Vec2 beside = hero->getCoordPosition();
    m_scene->setUnitPositionAtEmpty(pet, beside);
}

void CUserDataManager::applyUserDefenceToPets()
{
    UnitSprite* hero = m_scene ? m_scene->getUserUnit() : nullptr;
    if (!hero)
        return;
    TStat defence = TStat::ZERO;
    // Takes the sum of all the hero's layers but copies defence alone; the other stats in the
    // pet's layer stay zero.
    defence.defence = hero->getStatManager().getFinalStat().defence;
    for (UnitSprite* pet : {m_scene->getPet1Unit(), m_scene->getPet2Unit()})
        if (pet)
            pet->getStatManager().addStat(PET_DEFENCE_LAYER, defence);
}

void CUserDataManager::equipItem(const TsdItemData& item) { applyEquipedToUnit(m_itemInventory.equip(item)); }

void CUserDataManager::unequipItem(const TsdItemData& item) { applyEquipedToUnit(m_itemInventory.unequip(item)); }

void CUserDataManager::equipMonster(MonsterSlot slot, const TsdMonsterData& totem)
{
    // Must come before the swap, while the unit still has the HP of the kind being replaced. A pet
    // at 40% hands that 40% on to its successor in the slot.
    setPetHpRatioToBasicDataIfExistAtSlot(slot);
    m_monsterInventory.equip(slot, totem);
    checkPetHpRatio(slot);
    applyEquipedToUnit(slot);
}

void CUserDataManager::unequipMonster(const TsdMonsterData& totem)
{
    // The slot is looked up while the totem is still worn; after `unequip` it could no longer be
    // found.
    setPetHpRatioToBasicDataIfExistAtSlot(m_monsterInventory.getSlotByMobID(totem.mobID));
    applyEquipedToUnit(m_monsterInventory.unequip(totem));
}

void CUserDataManager::setPetHpRatioToBasicDataIfExistAtSlot(MonsterSlot slot)
{
    const UnitSprite* pet = getPetUnitOfSlot(slot);
    // With no kind in the slot, the unit is the hidden, dead one, and its ratio would overwrite
    // the saved one.
    if (!pet || !m_monsterInventory.getMonsterDataBySlot(slot))
        return;
    // getPetUnitOfSlot gives a unit for the two pet slots alone, so the else branch can only mean
    // the second.
    if (slot == MonsterSlotPet1)
        m_basicData.setPet1HpRatio(pet->getHpRatio());
    else
        m_basicData.setPet2HpRatio(pet->getHpRatio());
}

void CUserDataManager::checkPetHpRatio(MonsterSlot slot)
{
    if (!isPetSlot(slot) || !m_scene)
        return;
    const bool first = slot == MonsterSlotPet1;
    const float ratio = first ? m_basicData.getPet1HpRatio() : m_basicData.getPet2HpRatio();
    const int secondsLeft =
        first ? m_scene->getRemainingSecondToResurrectionPet1() : m_scene->getRemainingSecondToResurrectionPet2();
    // A pet whose countdown ran out while it was not worn comes back with a sliver of HP.
    if (ratio == 0.f && secondsLeft == 0) {
        if (first)
            m_basicData.setPet1HpRatio(EMPTIED_PET_HP_RATIO);
        else
            m_basicData.setPet2HpRatio(EMPTIED_PET_HP_RATIO);
    }
}

bool CUserDataManager::addMonster(MobID mob)
{
    if (!m_monsterInventory.add(mob))
        return false;
    // The new totem brings one level, which may complete a ten in the bonus.
    applyUserBasicStat();
    autoEquipMonsterIfBeginner(mob);
    return true;
}

void CUserDataManager::autoEquipMonsterIfBeginner(MobID mob)
{
    // The count already includes the new totem, so the first three are put on and the fourth is
    // not.
    if (m_monsterInventory.getPossesionCount() > BEGINNER_TOTEM_KINDS || !m_scene)
        return;
    const TsdMonsterData* totem = m_monsterInventory.getMonsterData(mob);
    if (!totem)
        return;
    // Filled in this order; the Main slot is left alone, as it would change the hero's skin.
    for (const MonsterSlot slot : {MonsterSlotSub1, MonsterSlotSub2, MonsterSlotPet1}) {
        if (!m_monsterInventory.getMonsterDataBySlot(slot)) {
            m_scene->onEquipMonster(slot, *totem);
            return;
        }
    }
}

void CUserDataManager::setMonsterLv(MobID mob, int level)
{
    TsdMonsterData* totem = m_monsterInventory.getMonsterData(mob);
    if (!totem || !totem->isValid())
        return;
    // A level of 0 becomes 1, so this cannot turn a collected totem into an uncollected one; 50
    // becomes 30.
    totem->lv = std::clamp(level, 1, MAX_TOTEM_LV);
    totem->exp = 0;
    totem->nextExp = CMobDataManager::getNextExpToLevelUp(mob, totem->lv);
    applyUserBasicStat();
}

// --- forwarding -------------------------------------------------------------------------------

ItemID CUserDataManager::getItemIdByItemUID(int uid) const
{
    const TsdItemData* item = m_itemInventory.getItemData(uid);
    return item ? item->itemID : NoItem;
}

int CUserDataManager::evolutionItem(int uid)
{
    const int before = CItemManager::getLastItemUID();
    // A counter that did not move means no new item: going from 41 to 42 returns 42, while staying
    // at 41 returns 0.
    if (!m_itemInventory.evolutionItem(uid))
        return 0;
    // The evolved item took the next uid.
    return CItemManager::getLastItemUID() > before ? CItemManager::getLastItemUID() : 0;
}

void CUserDataManager::onSellItem(const TsdItemData* item) { m_itemInventory.sellItem(item); }

int CUserDataManager::getMonsterLv(MobID mob) const
{
    const TsdMonsterData* totem = getSdMonsterDataByMobID(mob);
    // An uncollected kind has a record at level 0, so it reads the same as an unknown one.
    return totem ? totem->lv : 0;
}

int CUserDataManager::getMonsterExp(MobID mob) const
{
    const TsdMonsterData* totem = getSdMonsterDataByMobID(mob);
    return totem ? totem->exp : 0;
}

int CUserDataManager::getMonsterNextExp(MobID mob) const
{
    const TsdMonsterData* totem = getSdMonsterDataByMobID(mob);
    return totem ? totem->nextExp : 0;
}

float CUserDataManager::getMonsterExpRatio(MobID mob) const
{
    const int next = getMonsterNextExp(mob);
    // Uncollected kinds have a requirement of 0, which must not be divided by. With 30 of 120
    // gathered the ratio is 0.25.
    return next == 0 ? 0.f : static_cast<float>(getMonsterExp(mob)) / static_cast<float>(next);
}

MobID CUserDataManager::getMobIdBySlot(MonsterSlot slot) const
{
    const TsdMonsterData* totem = getSdMonsterDataBySlot(slot);
    return totem ? totem->mobID : NoMob;
}

const TsdMonsterData* CUserDataManager::getSdMonsterDataBySlot(MonsterSlot slot) const
{
    return m_monsterInventory.getMonsterDataBySlot(slot);
}

const TsdMonsterData* CUserDataManager::getSdMonsterDataByMobID(MobID mob) const
{
    // Gives a record for uncollected kinds too; a non-null result does not prove ownership.
    return m_monsterInventory.getMonsterData(mob);
}

UnitSprite* CUserDataManager::getPetUnitOfSlot(MonsterSlot slot) const
{
    if (!m_scene)
        return nullptr;
    if (slot == MonsterSlotPet1)
        return m_scene->getPet1Unit();
    if (slot == MonsterSlotPet2)
        return m_scene->getPet2Unit();
    // The hero's own slots give null, which callers use to leave those slots out of the pet HP
    // handling.
    return nullptr;
}
