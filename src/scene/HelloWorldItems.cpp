/*
 * Handles what the player does with goods and progress: picking up, trading, equipping,
 * enchanting, saving, changing act and altering settings. The methods share one pattern: check the
 * conditions, change m_userDataManager or the map, then refresh the menu, the HUD or a popup from
 * the changed data, so the change has to come before the refresh. Two of them run over time
 * through tagged or chained actions: the pickup repeats while its button is held, and the change
 * of act happens behind a title that blocks touches.
 */
#include "scene/HelloWorld.h"

#include "catalogs/CItemManager.h"
#include "catalogs/CMobDataManager.h"
#include "core/AppConstants.h"
#include "effects/CEffectDataManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Sprite.h"
#include "hud/DropedItemSprite.h"
#include "hud/QuickButton.h"
#include "menus/CPopupManager.h"
#include "menus/MenuHelpers.h"
#include "units/UnitSprite.h"
#include "world/TNpcObject.h"
#include "world/WorldMusic.h"

// Items, totems, trades, saving, the change of act and the settings as the scene handles them.

namespace {
constexpr int SHOP_NPC_ID = 0;
// A running action with this tag means that a pickup took place less than one repeat interval ago.
constexpr int PICKUP_ACTION_TAG = 10011;
constexpr float PICKUP_REPEAT_SECONDS = 0.3f;
constexpr int ACT_TITLE_DEPTH = 10;
// This volume and the language below stand for "nothing chosen"; the two settings handlers ignore
// them.
constexpr int NO_VOLUME = 4;
constexpr int NO_LANGUAGE = 2;

void playOnce(const char* sound) { eng::AudioEngine::getShared()->playEffect(sound, false, 1.f, 0.f, 1.f); }
} // namespace

// --- picking up -------------------------------------------------------------------------------

void HelloWorld::tryToPickupDropedItem(UnitSprite* /*unit*/)
{
    // While the timer runs, further presses do nothing, so tapping quickly is no faster than
    // holding. The timer does the repeating.
    if (!isAliveUser() || getActionByTag(PICKUP_ACTION_TAG))
        return;
    pickupDropedItem();
    startPickupTimer();
}

void HelloWorld::startPickupTimer()
{
    eng::Action* timer = eng::Sequence::create(eng::DelayTime::create(PICKUP_REPEAT_SECONDS),
                                               eng::CallFunc::create([this] { pickupItemCallback(); }));
    timer->setTag(PICKUP_ACTION_TAG);
    runAction(timer);
}

void HelloWorld::pickupItemCallback()
{
    // The timer is renewed only while the button is held. Held for one second, it picks up at
    // about 0, 0.3, 0.6 and 0.9 s.
    if (!m_pickupButton || !m_pickupButton->isSelected())
        return;
    pickupDropedItem();
    startPickupTimer();
}

void HelloWorld::pickupDropedItem()
{
    if (!m_userUnit)
        return;
    // One sprite is taken per call, so a pile of items under the hero is emptied one repeat at a
    // time.
    DropedItemSprite* sprite = CItemManager::getDropedItemSpriteInRect(m_userUnit->getGroundRect());
    if (!sprite)
        return;
    playOnce(SOUND_PICKUP);
    // If the item cannot be added, its sprite stays on the ground and a popup tells the player.
    if (!m_userDataManager.addItem(sprite->getSdItemData())) {
        CPopupManager::showInfoOfMaxPossesionItem();
        return;
    }
    // The name display is given the sprite, so this has to come before the sprite is removed.
    m_pickupNameDisplay.onPickup(sprite);
    CItemManager::removeDropedItemSprite(sprite);
}

// --- the act ----------------------------------------------------------------------------------

std::vector<MobID> HelloWorld::getRequireMonstersToChangeAct(int act) const
{
    // Lists the monsters still to be collected before an act opens. Act 2 asks for those whose
    // episode is 1; acts below 1 ask for nothing. A monster without a catalog record or without an
    // entry in the user data is passed over and does not block the way.
    std::vector<MobID> missing;
    if (act < 1)
        return missing;
    for (int id = 0; id < NoMob; ++id) {
        const auto mob = static_cast<MobID>(id);
        const TMobData* record = CMobDataManager::getMobData(mob);
        const TsdMonsterData* owned = m_userDataManager.getSdMonsterDataByMobID(mob);
        if (record && record->episode == act - 1 && owned && !owned->isValid())
            missing.push_back(mob);
    }
    return missing;
}

// Refuses with the list of missing totems, or else plays the title, and the map is changed as one
// step of that sequence.
void HelloWorld::changeAct(int act)
{
    const std::vector<MobID> missing = getRequireMonstersToChangeAct(act);
    if (!missing.empty()) {
        CPopupManager::showNeedRequireTotemsToChangeAct(missing);
        return;
    }
    // This only queues Hold; the hero takes it up when his current tick ends.
    if (m_userUnit)
        m_userUnit->setNextCommandData(TCommandData(Hold, 0));
    // The new act's kinds are decoded while its title fades in, ready for the monsters met on
    // arrival.
    preloadSkinsOfAct(act);
    initActTitle();
    if (!m_actTitle)
        return;
    m_actTitle->setOpacity(0);
    // An act outside the table of titles gets the logo, which also keeps the index within bounds.
    m_actTitle->setTexture(act >= 0 && act < int(ACT_TITLES.size()) ? ACT_TITLES[size_t(act)] : "Images/logo.png");
    m_inputBlocker->setVisible(true);
    // The map is swapped at 0.4 s, when the title is fully opaque. Touches are blocked until the
    // fade-out ends, 0.4 + 2.0 + 0.8 = 3.2 s after the start.
    m_actTitle->runAction(eng::Sequence::create(
        eng::FadeIn::create(0.4f), eng::CallFunc::create([this, act] { m_mapManager.changeAct(act); }),
        eng::DelayTime::create(2.0f), eng::FadeOut::create(0.8f),
        eng::CallFunc::create([this] { m_inputBlocker->setVisible(false); })));
}

void HelloWorld::initActTitle()
{
    // Title and blocker are made on first use and then reused. The blocker is created only after
    // the title, so a title that exists implies a blocker too.
    if (m_actTitle)
        return;
    m_actTitle = eng::Sprite::create("Images/logo.png");
    if (!m_actTitle)
        return;
    m_actTitle->setPosition(m_winSize.width * 0.5f, m_winSize.height * 0.5f);
    addChild(m_actTitle, ACT_TITLE_DEPTH);
    // Every touch is swallowed while the title shows, so nothing is pressed under it.
    m_inputBlocker = eng::Node::create();
    m_inputBlocker->setContentSize(m_winSize);
    m_inputBlocker->setVisible(false);
    addChild(m_inputBlocker, ACT_TITLE_DEPTH);
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning false while the blocker is hidden lets the touch go on to the controls below; true
    // claims it, and the listener swallows it.
    listener->onTouchBegan = [this](const eng::Touch&) { return m_inputBlocker->isVisible(); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                              m_inputBlocker);
}

// --- the merchant, the return stone, trades ---------------------------------------------------

void HelloWorld::onNpcCommunication(const TNpcObject* npc)
{
    if (!npc || npc->npcID != SHOP_NPC_ID)
        return;
    playButtonSound();
    m_menuManager.showMenu();
    const std::vector<TsdItemData> goods = {{0, static_cast<ItemID>(2), 1, 0},
                                            {0, static_cast<ItemID>(33), 1, 0},
                                            {0, static_cast<ItemID>(34), 1, 0},
                                            {0, static_cast<ItemID>(69), 1, 0}};
    // The goods are handed over before the shop page is selected, so the page has them when it
    // opens.
    m_menuManager.setShopBuyItems(goods);
    m_menuManager.onSelectMenuCategory(CategoryShop);
}

void HelloWorld::onUseItem(ItemID item)
{
    // The return stone is the one item with an effect here; others are ignored.
    if (item != ItemReturnStone || !m_userUnit)
        return;
    const int price = CItemManager::getPriceOfUseReturnStoneByClassLv(m_userDataManager.getClassLv());
    // The price depends on the class level and is checked before anything changes, so a hero who
    // is short of gold neither pays nor moves.
    if (!m_userDataManager.isEnoughGold(price)) {
        CPopupManager::showInfoOfNotEnoughGold();
        return;
    }
    m_userDataManager.decreaseGold(price);
    m_mapManager.setWorldIdToResurrectionAndLoadTmxIfNeed();
    // The view is centred after the map has been switched, because it follows the hero's new
    // position.
    setViewpointCenter(m_userUnit->getPosition());
    CEffectDataManager::addEffect(m_userUnit, Teleport, nullptr);
    hideMenu();
}

void HelloWorld::onBuyItem(const TsdItemData* item)
{
    // A purchase that is turned down leaves the menu as it was, with no popup from here.
    if (!m_userDataManager.onBuyItem(item))
        return;
    m_menuManager.bindItemContetns();
    m_menuManager.deselectDetails();
    CPopupManager::showInfoOfBuyedItem();
}

void HelloWorld::onSellItem(const TsdItemData* item)
{
    m_userDataManager.onSellItem(item);
    m_menuManager.bindItemContetns();
    m_menuManager.deselectDetails();
    CPopupManager::showInfoOfSelledItem();
}

// --- equipment and totems ---------------------------------------------------------------------

void HelloWorld::onEquipMonster(MonsterSlot slot, const TsdMonsterData& monster)
{
    m_userDataManager.equipMonster(slot, monster);
    // The menu is redrawn only if it is open; the HUD refresh below runs either way.
    if (m_menuManager.isShowMenu()) {
        m_menuManager.bindTotemContetns();
        m_menuManager.bindDetailsContents();
    }
    onChangedMonsterEquiped();
}

void HelloWorld::onChangedItemEquiped()
{
    // Vitals are limited before the bars are drawn. If the maximum falls from 120 to 100 while HP
    // is 120, the bars would otherwise be given a ratio of 1.2.
    if (m_userUnit)
        m_userUnit->keepVitalsWithinMaxima();
    updateHpBarUser();
    updateMpBarUser();
    if (m_userUnit)
        m_userUnit->updateHpBar();
    updateUserMainAttributeInFrontUI();
}

void HelloWorld::onChangedMonsterEquiped()
{
    if (m_userUnit)
        m_userUnit->keepVitalsWithinMaxima();
    // A totem change reaches further than an item change: buttons, pets' bars, experience and
    // fever fires are refreshed as well.
    updateButtonsByUserData();
    updateHpBarUser();
    updateMpBarUser();
    updateHpBarPet1();
    updateHpBarPet2();
    updateExpBarAll();
    updateHpBarAll();
    refreshFeverFires();
    updateUserMainAttributeInFrontUI();
}

void HelloWorld::onChangedItemData(int uid)
{
    // Rebuilds the item page around this uid and selects the item again, so the details show its
    // new values.
    m_menuManager.setItemPageByItemUid(uid);
    m_menuManager.bindItemContetns();
    m_menuManager.deselectDetails();
    m_menuManager.selectDetailsByItemUid(uid);
    const TsdItemData* item = m_userDataManager.getSdItemDataByUid(uid);
    if (!item)
        return;
    // The item's type maps to a single slot, so a ring worn in the second ring slot has to be
    // recognised by its uid.
    const TsdItemData* secondRing = m_userDataManager.getSdItemDataBySlot(ItemSlotRing2);
    const ItemSlot slot = secondRing && secondRing->uid == uid
                              ? ItemSlotRing2
                              : convertItemTypeToSlot(CItemManager::getItemType(item->itemID));
    m_userDataManager.applyEquipedToUnit(slot);
}

void HelloWorld::enchantItem(int uid)
{
    const bool enchanted = m_userDataManager.enchantItem(uid);
    onChangedItemData(uid);
    if (enchanted)
        onChangedItemEquiped();
    // Every attempt is kept, whether it succeeded or not.
    if (!m_userDataManager.save())
        eng::Log::warning("enchant: the attempt could not be saved");
}

void HelloWorld::evolutionItem(int uid)
{
    // The refresh uses the uid returned by the evolution, not the one passed in, since the two may
    // differ.
    onChangedItemData(m_userDataManager.evolutionItem(uid));
    onChangedItemEquiped();
}

// --- saving and settings ----------------------------------------------------------------------

void HelloWorld::onSave()
{
    // A forbidden world is explained to the player; a dead hero gets no popup at all. showSave
    // takes over from there.
    if (!m_mapManager.isSavableInNowWorld()) {
        CPopupManager::showCanNotSaveInNowWorld();
        return;
    }
    if (isAliveUser())
        CPopupManager::showSave();
}

void HelloWorld::onChangeVolumeOfSettings(int volume)
{
    if (volume == NO_VOLUME)
        return;
    // The setting is stored first, because the music then follows the stored value.
    CSettings::setVolume(volume);
    WorldMusic::followVolumeSetting();
    m_menuManager.bindSettingsContents();
}

void HelloWorld::onChangeLanguageOfSettings(Language language)
{
    if (language == NO_LANGUAGE)
        return;
    CSettings::setLanguage(language);
    m_menuManager.refresh();
}

int HelloWorld::getMonsterLv(MobID mob) { return m_userDataManager.getMonsterLv(mob); }

float HelloWorld::getMonsterExpRatio(MobID mob) { return m_userDataManager.getMonsterExpRatio(mob); }

bool HelloWorld::isAllCollectMonsterTotem() { return m_userDataManager.isAllCollectMonsterTotem(); }

// The skill buttons' use ends here by design.
void HelloWorld::useSkill(EffectID) {}

void HelloWorld::abandonItem() { m_menuManager.abandonItem(); }
