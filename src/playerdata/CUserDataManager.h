#pragma once
#include <vector>

#include "catalogs/TItemData.h"
#include "catalogs/TMobData.h"
#include "catalogs/TsdItemData.h"
#include "catalogs/TsdMonsterData.h"
#include "playerdata/CBasicData.h"
#include "playerdata/CItemInventory.h"
#include "playerdata/CMonsterInventory.h"
#include "playerdata/TGiveExp.h"

class ICallToScene;
class UnitSprite;

/// The single owner of the player's saved data, and the place where it meets the units: it
/// loads and saves the basic data and both inventories, turns what is worn into the hero's
/// stat layers, looks and pets, and shares out the experience of every kill. The scene owns it
/// by value; it does not own the scene.
class CUserDataManager {
public:
    /// Stores the scene, and picks the save slots.
    void init(ICallToScene* scene);
    /// Reads the last complete save (or sets up a new game).
    void load();
    /// Whether the last load found a save rather than starting a new game.
    [[nodiscard]] bool hasLoadedSave() const { return m_hasLoadedSave; }
    /// Writes everything into the free slot, points "DATA_PTR" at it and commits once; false
    /// when the store refused the commit (the last complete save stays the one loaded).
    [[nodiscard]] bool save();
    /// Applies everything worn to the hero and the pets, then places the hero.
    void applyEquipedToUnitAll();
    /// The hero on his start point with his saved vitals, holding.
    void applyUnitData();

    // --- rules --------------------------------------------------------------------------------
    /// The hero's layer 0: every stat grows by class level ÷ 2 + total totem level ÷ 10.
    void applyUserBasicStat();
    /// One kill: the class, then every worn totem of a living wearer, each the whole amount.
    void addExp(const TGiveExp& give);
    void addExp(TsdMonsterData* totem, const TGiveExp& give);
    void applyEquipedToUnit(ItemSlot slot);
    void applyEquipedToUnit(MonsterSlot slot);
    void applyUserDefenceToPets();
    void equipItem(const TsdItemData& item);
    void unequipItem(const TsdItemData& item);
    void equipMonster(MonsterSlot slot, const TsdMonsterData& totem);
    void unequipMonster(const TsdMonsterData& totem);
    void setPetHpRatioToBasicDataIfExistAtSlot(MonsterSlot slot);
    void checkPetHpRatio(MonsterSlot slot);
    /// Collects the kind's totem; true when it is new (a beginner then wears it at once).
    bool addMonster(MobID mob);
    void autoEquipMonsterIfBeginner(MobID mob);
    /// Developer runs set a collected totem's level directly (1 … 30), its experience from 0.
    void setMonsterLv(MobID mob, int level);
    /// Dying costs neither experience nor gold.
    void onDieUser() {}

    // --- basic data ---------------------------------------------------------------------------
    [[nodiscard]] int getClassLv() const { return m_basicData.getClassLv(); }
    [[nodiscard]] int getClassExp() const { return m_basicData.getClassExp(); }
    [[nodiscard]] int getClassNextExp() const { return m_basicData.getNextClassExp(); }
    [[nodiscard]] float getClassExpRatio() const { return m_basicData.getClassExpRatio(); }
    /// Developer runs set the level directly; the game raises it through experience.
    void setClassLv(int level);
    [[nodiscard]] WorldID getUserWorldId() const { return m_basicData.getUserWorldId(); }
    [[nodiscard]] eng::Vec2 getUserCoordPosition() const { return m_basicData.getUserCoordPosition(); }
    void setPet1HpRatio(float ratio) { m_basicData.setPet1HpRatio(ratio); }
    void setPet2HpRatio(float ratio) { m_basicData.setPet2HpRatio(ratio); }
    [[nodiscard]] int getPet1RemainingSecondToResurrection() const
    {
        return m_basicData.getPet1RemainingSecondToResurrection();
    }
    [[nodiscard]] int getPet2RemainingSecondToResurrection() const
    {
        return m_basicData.getPet2RemainingSecondToResurrection();
    }

    // --- items --------------------------------------------------------------------------------
    [[nodiscard]] int getGold() const { return m_itemInventory.getGold(); }
    void decreaseGold(int gold) { m_itemInventory.decreaseGold(gold); }
    void addGold(int gold) { m_itemInventory.addGold(gold); }
    [[nodiscard]] bool isEnoughGold(int gold) const { return m_itemInventory.isEnoughGold(gold); }
    [[nodiscard]] int getItemCount() const { return m_itemInventory.getItemCount(); }
    [[nodiscard]] std::vector<TsdItemData> getItems(const TGetItemInfo& info, int& total) const
    {
        return m_itemInventory.getItems(info, total);
    }
    [[nodiscard]] const TsdItemData* getSdItemDataBySlot(ItemSlot slot) const
    {
        return m_itemInventory.getSdItemDataBySlot(slot);
    }
    [[nodiscard]] const TsdItemData* getSdItemDataByUid(int uid) const { return m_itemInventory.getItemData(uid); }
    [[nodiscard]] bool isEquipedItem(const TsdItemData& item) const { return m_itemInventory.isEquipedItemBySd(item); }
    /// NoItem when the uid is not owned.
    [[nodiscard]] ItemID getItemIdByItemUID(int uid) const;
    bool enchantItem(int uid) { return m_itemInventory.enchantItem(uid); }
    /// The uid of the new item; 0 when nothing evolved.
    int evolutionItem(int uid);
    bool onBuyItem(const TsdItemData* item) { return m_itemInventory.buyItem(item); }
    void onSellItem(const TsdItemData* item);
    bool addItem(const TsdItemData& item) { return m_itemInventory.add(item); }
    void removeItem(int uid) { m_itemInventory.remove(uid); }
    [[nodiscard]] const CItemInventory& getItemInventory() const { return m_itemInventory; }

    // --- totems -------------------------------------------------------------------------------
    /// 0 while the kind is not collected.
    [[nodiscard]] int getMonsterLv(MobID mob) const;
    [[nodiscard]] int getMonsterExp(MobID mob) const;
    [[nodiscard]] int getMonsterNextExp(MobID mob) const;
    /// 0 when the next experience is 0.
    [[nodiscard]] float getMonsterExpRatio(MobID mob) const;
    /// NoMob for an empty slot.
    [[nodiscard]] MobID getMobIdBySlot(MonsterSlot slot) const;
    [[nodiscard]] const TsdMonsterData* getSdMonsterDataBySlot(MonsterSlot slot) const;
    [[nodiscard]] const TsdMonsterData* getSdMonsterDataByMobID(MobID mob) const;
    [[nodiscard]] bool isEquipedMonster(const TsdMonsterData& totem) const { return m_monsterInventory.isEquiped(totem); }
    [[nodiscard]] bool isPossesionMonster(MobID mob) const { return m_monsterInventory.isPossesionByMobID(mob); }
    [[nodiscard]] int getTotalLevelOfMonsters() const { return m_monsterInventory.getTotalLevel(); }
    [[nodiscard]] int getBonusAllstatOfMonsters() const { return m_monsterInventory.getBonusAllStat(); }
    [[nodiscard]] bool isAllCollectMonsterTotem() const { return m_monsterInventory.isAllCollectMonsterTotem(); }
    [[nodiscard]] std::vector<TsdMonsterData> getMonsters(const TGetMonsterInfo& info, int& total) const
    {
        return m_monsterInventory.getMonsters(info, total);
    }

private:
    /// The scene's pet unit of a pet slot; null for the other slots.
    [[nodiscard]] UnitSprite* getPetUnitOfSlot(MonsterSlot slot) const;

    ICallToScene* m_scene = nullptr;
    bool m_hasLoadedSave = false;
    CBasicData m_basicData;
    CMonsterInventory m_monsterInventory;
    CItemInventory m_itemInventory;
};

/// The gold that wearing a totem costs at a class level.
[[nodiscard]] int getPriceToEquipMonster(int classLv);
