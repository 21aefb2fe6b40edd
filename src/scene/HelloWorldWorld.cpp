#include "scene/HelloWorld.h"

#include "catalogs/CItemManager.h"
#include "catalogs/CMobDataManager.h"
#include "catalogs/CSkinManager.h"
#include "core/GameRandom.h"
#include "effects/CEffectDataManager.h"
#include "hud/DropedItemSprite.h"
#include "units/UnitSprite.h"
#include "world/TNpcObject.h"
#include "world/WorldMusic.h"

// The scene's side of the world: spawning from the maps, NPCs, warps, and items on the ground.

namespace {
const TStat NPC_STAT(1, 1, 1, 1, 1, 1, 0, 0, 0, 0);
} // namespace

// --- spawning ---------------------------------------------------------------------------------

void HelloWorld::mobRegenScheduleCallback(float /*dt*/)
{
    m_mapManager.regenMobAll(m_unitManager.getAutoRemovableUnits());
}

void HelloWorld::regenMob(const eng::Vec2& chunkPosition, std::vector<TRegenMobData>& regenData)
{
    for (const TRegenMobData& spawnPoint : regenData) {
        for (const MobID mob : CMobDataManager::getMobToRegen(spawnPoint)) {
            const TMobData* record = CMobDataManager::getMobData(mob);
            if (!record)
                continue;
            // A boss, and a kind of which only one may live, waits until the last one fell.
            if ((record->isBoss || record->isOnlyOneAlive) && m_unitManager.isExistMobInRemovableMobs(mob))
                continue;
            UnitSprite* unit = m_unitManager.addUnit_autoRemovable(chunkPosition + spawnPoint.position, MonsterTeam,
                                                                  Ground1x1);
            if (!unit)
                continue;
            const TRegenMiddleBoss middleBoss = m_mapManager.getInfoOfRegenMiddleBossInNowWorld();
            const float ratio = drawGameRandom() < middleBoss.probability ? middleBoss.ratio : 1.f;
            unit->setMobData(record, nullptr, record->isBoss, ratio, false);
            unit->setIsMonster(true);
            unit->updateHpBar();
            unit->setDirection(static_cast<Direction>(std::min(static_cast<int>(drawGameRandom() * 4.0), 3)));
            commandToUnit(unit, TCommandData(Hold, 0), true);
            CEffectDataManager::addEffect(unit, Teleport, nullptr);
        }
        // The monsters of one spawn point are one family: they defend each other.
        m_unitManager.increaseFamiliTag();
    }
}

// --- NPCs -------------------------------------------------------------------------------------

UnitSprite* HelloWorld::addNpc(const TNpcObject* npc)
{
    if (!npc)
        return nullptr;
    eng::Vec2 position = npc->position;
    UnitSprite* unit = m_unitManager.addUnit_fixed(NPC_TAG, NPC_FAMILY_TAG, position, Neutral, Ground1x1);
    if (!unit)
        return nullptr;
    unit->setSkinData(CSkinManager::getSkinData(SkinMerchant));
    unit->getStatManager().addStat(CStatManager::BASIC_STAT_TAG, NPC_STAT);
    unit->setHPtoMax();
    unit->setVisibleHpBar(false);
    commandToUnit(unit, TCommandData(Hold, 0), true);
    return unit;
}

void HelloWorld::clearNpc() { m_unitManager.removeByTagAllAtFixedUnits(NPC_TAG); }

// --- warps and world changes ------------------------------------------------------------------

void HelloWorld::onGoWarp(const TWarpObject& warp)
{
    m_mapManager.onGoWarp(warp);
    // The hero stands on the far side; the key or joystick still held walks him on afresh.
    if (m_userUnit)
        m_userUnit->setNextCommandData(TCommandData(Hold, 0));
}

void HelloWorld::onChangedNowWorldID()
{
    m_unitManager.removeAllAutoRemovableUnits();
    CItemManager::removeAllDropedItemSprite();
    preloadSkinsOfWorld();
    if (m_musicStarted)
        WorldMusic::playThemeOf(getNowWorldID(), WorldMusic::WORLD_FADE_SECONDS);
}

// --- items on the ground ----------------------------------------------------------------------

void HelloWorld::addDropedItem(TsdItemData item, eng::Vec2 position)
{
    const TItemData* record = CItemManager::getItemData(item.itemID);
    if (!record)
        return;
    DropedItemSprite* sprite = DropedItemSprite::create(item, record->icon);
    if (!sprite)
        return;
    sprite->setPosition(position);
    m_dropedItemsNode->addChild(sprite, ++m_dropedItemCount);
    CItemManager::addDropedItemSprite(sprite);
}
