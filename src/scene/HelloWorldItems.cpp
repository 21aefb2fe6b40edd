#include "scene/HelloWorld.h"

#include "app/AppConstants.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "world/TNpcObject.h"

// Items, totems, trades, saving and the settings as the scene handles them. Most wait for the
// player data and the menus; until then each does nothing (or answers "none").

namespace {
constexpr int SHOP_NPC_ID = 0;
} // namespace

void HelloWorld::onNpcCommunication(const TNpcObject* npc)
{
    if (!npc || npc->npcID != SHOP_NPC_ID)
        return;
    eng::AudioEngine::getShared()->playEffect(SOUND_BUTTON, false, 1.f, 0.f, 1.f);
    // The shop page opens with the menus; the menu already stops the world meanwhile.
    eng::Log::info("shop: the merchant greets the hero");
    showMenu();
}

int HelloWorld::getMonsterLv(MobID mob) { return m_userDataManager.getMonsterLv(mob); }

void HelloWorld::useSkill(EffectID) {}
void HelloWorld::tryToPickupDropedItem(UnitSprite*) {}
float HelloWorld::getMonsterExpRatio(MobID) { return 0.f; }
void HelloWorld::onChangedItemEquiped() {}
void HelloWorld::onChangedMonsterEquiped() {}
void HelloWorld::enchantItem(int) {}
void HelloWorld::evolutionItem(int) {}
void HelloWorld::abandonItem() {}
void HelloWorld::onUseItem(ItemID) {}
void HelloWorld::onEquipMonster(MonsterSlot, const TsdMonsterData&) {}
void HelloWorld::onSave() {}
void HelloWorld::onSellItem(const TsdItemData*) {}
void HelloWorld::onBuyItem(const TsdItemData*) {}
void HelloWorld::onChangeVolumeOfSettings(int) {}
void HelloWorld::onChangeLanguageOfSettings(Language) {}
