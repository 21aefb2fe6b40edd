/*
 * Builds the game scene's layer and keeps its frame running. Five build stages run in a fixed
 * order, either all inside init or one per buildNextStage call: catalogs and managers, then the
 * hero, his saved data and the map, then the HUD, the displays and menus, and last the schedules.
 * The later stages read what the earlier ones left behind, above all m_userUnit, m_worldNode and
 * the managers. Once running, update moves the camera after the hero and ticks the children of the
 * world node, while onEnter and onExit attach and detach input. Many other methods pass a question
 * from a unit, the map or the menu on to the manager that answers it.
 */
#include "scene/HelloWorld.h"

#include <algorithm>
#include <iterator>

#include "app/HostEntryPoints.h"
#include "catalogs/CItemManager.h"
#include "catalogs/CMobDataManager.h"
#include "catalogs/CSkinManager.h"
#include "core/AppConstants.h"
#include "core/GameRandom.h"
#include "core/UnitTags.h"
#include "effects/CEffectDataManager.h"
#include "effects/ITickUpdatable.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "menus/CPopupManager.h"
#include "playerdata/CSettings.h"
#include "units/UnitSprite.h"
#include "world/CWarpObjects.h"
#include "world/WorldMusic.h"

namespace {

constexpr float MOB_REGEN_SECONDS = 60.0f;
// Lies above the depths 1 to 80 that getDieUnitZorder hands out.
constexpr int DROPED_ITEMS_DEPTH = 100;
const eng::Vec2 HERO_START(16.f, 16.f);
const eng::Vec2 PET_START(240.f, 208.f);

} // namespace

eng::Scene* HelloWorld::createScene(Building building)
{
    // A layer that fails to build leaves the scene without a child, so whoever looks it up by
    // LAYER_TAG has to allow for finding none.
    eng::Scene* scene = eng::Scene::create();
    if (HelloWorld* layer = HelloWorld::create(building))
        scene->addChild(layer, 0, LAYER_TAG);
    return scene;
}

HelloWorld* HelloWorld::create(Building building)
{
    return eng::createRef<HelloWorld>(building);
}

bool HelloWorld::init(Building building)
{
    if (!eng::LayerColor::initWithColor(eng::Color4B{255, 255, 255, 255}))
        return false;
    // Stored before any stage runs, because the second stage already centres the camera, which
    // works from half the window size.
    m_winSize = eng::Director::getInstance()->getWinSize();
    // The loop body is empty since buildNextStage does the work in its condition: it returns false
    // four times and true on the fifth call. With InStages nothing is built here, and the caller
    // repeats the call until it returns true.
    if (building == Building::AtOnce)
        while (!buildNextStage())
            continue;
    return true;
}

bool HelloWorld::buildNextStage()
{
    // The order is a dependency chain: units are added through the manager set up in the first
    // stage, and the joystick sprites hang on the hero made in the second.
    static constexpr void (HelloWorld::*STAGES[])() = {
        &HelloWorld::initWorldAndCatalogs, &HelloWorld::initHeroAndMap, &HelloWorld::initFrontUI,
        &HelloWorld::initDisplaysAndMenus, &HelloWorld::initSchedulesAndNotices};
    // Keeps the table and the counter's limit in step: a stage added to one alone would be skipped
    // or would index past the end.
    static_assert(std::size(STAGES) == BUILD_STAGE_COUNT);
    // The counter goes up before the stage's body runs, so inside the last stage isBuilt() already
    // answers true. Calls after the fifth do nothing and return true.
    if (!isBuilt())
        (this->*STAGES[m_builtStages++])();
    return isBuilt();
}

void HelloWorld::initWorldAndCatalogs()
{
    seedGameRandomForNewScene();
    initWorldNode();
    initGameDatas();
}

void HelloWorld::initHeroAndMap()
{
    // The units come first because loading applies the worn totems and fever fires to them. The
    // preloads follow the load since they ask for the current world, and initTmx needs the hero
    // where the save put him.
    initUserUnitSprites();
    loadUserDatas();
    preloadSkinsOfWorld();
    preloadPlayImages();
    preloadPlaySounds();
    initTmx();
    initDirectionOfJoystickSprite();
}

void HelloWorld::initDisplaysAndMenus()
{
    m_worldNameDisplay.init(this);
    m_pickupNameDisplay.init(this);
    initMenuManager();
}

void HelloWorld::initSchedulesAndNotices()
{
    startScheduleToUpdate();
    startScheduleToRegenMob();
    m_mapManager.displayNowWorldName();
    m_damageDisplay.init(this);
    CPopupManager::showPendingStoreNotice();
    m_helpPanel.init(this);
}

void HelloWorld::initWorldNode()
{
    m_worldNode = eng::Node::create();
    m_worldNode->setPosition(0.f, 0.f);
    addChild(m_worldNode);
    m_dropedItemsNode = eng::Node::create();
    m_dropedItemsNode->setPosition(0.f, 0.f);
    m_worldNode->addChild(m_dropedItemsNode, DROPED_ITEMS_DEPTH);
    // The HUD never scrolls; added after the world node so it draws above it.
    m_frontUiNode = eng::Node::create();
    m_frontUiNode->setPosition(0.f, 0.f);
    addChild(m_frontUiNode);
}

void HelloWorld::initGameDatas()
{
    CItemManager::initItem();
    CEffectDataManager::init(this);
    CSkinManager::InitSkins();
    CMobDataManager::init();
    CPopupManager::init(this);
    CTmxManager::initWorldData();
    CItemManager::forgetDropedItemSprites();
    // Ready before the next stage adds the hero and pets through it. The map and user data
    // managers are initialised later, in loadUserDatas.
    m_unitManager.init(this);
    m_aiManager.init(this);
}

void HelloWorld::initUserUnitSprites()
{
    eng::Vec2 start = HERO_START;
    m_userUnit = m_unitManager.addUnit_fixed(USER_TAG, USER_FAMILY_TAG, start, UserTeam, Ground1x1);
    eng::Vec2 petStart = PET_START;
    m_pet1Unit = m_unitManager.addUnit_fixed(PET1_TAG, USER_FAMILY_TAG, petStart, UserTeam, Ground1x1);
    petStart = PET_START;
    m_pet2Unit = m_unitManager.addUnit_fixed(PET2_TAG, USER_FAMILY_TAG, petStart, UserTeam, Ground1x1);
    // Both pet units exist from the start, whatever is worn in their slots, and stay hidden until
    // something shows them.
    if (m_pet1Unit)
        m_pet1Unit->setVisible(false);
    if (m_pet2Unit)
        m_pet2Unit->setVisible(false);
    commandToUnit(m_userUnit, TCommandData(Hold, 0), true);
}

void HelloWorld::preloadPlayImages()
{
    // Effects, warps, item icons and the act titles are few and small (about 8 MiB of pixels in
    // all) and any world shows them, on the frame a blow lands, a warp opens, a drop falls or a
    // change of act begins.
    std::vector<std::string> images = {CWarpObjects::WARP_SHEET, CWarpObjects::ACT_WARP_SHEET};
    images.insert(images.end(), ACT_TITLES.begin(), ACT_TITLES.end());
    // NoEffect serves as the end of the id range. Ids without a record and effects without an
    // image are passed over.
    for (int id = 0; id < NoEffect; ++id)
        if (const TEffectData* effect = CEffectDataManager::getEffectData(EffectID(id)); effect && !effect->image.empty())
            images.push_back(effect->image);
    for (const TItemData& item : CItemManager::getItemDatas())
        if (!item.icon.empty())
            images.push_back(item.icon);
    eng::TextureCache::getInstance().preloadImages(images);
}

void HelloWorld::preloadPlaySounds()
{
    std::vector<std::string> sounds = {SOUND_BUTTON, SOUND_PICKUP};
    // Each skin can add up to three sounds; an empty name means there is none to load.
    for (const TSkinData& skin : CSkinManager::getSkinDatas())
        for (const std::string* sound : {&skin.attackSound, &skin.hitSound, &skin.deathSound})
            if (!sound->empty())
                sounds.push_back(*sound);
    for (int id = 0; id < NoEffect; ++id)
        if (const TEffectData* effect = CEffectDataManager::getEffectData(EffectID(id));
            effect && !effect->sound.empty())
            sounds.push_back(effect->sound);
    // Skins and effects may share a sound. std::unique drops only neighbouring repeats, so the
    // list is sorted first: a, b, a becomes a, a, b and then a, b.
    std::sort(sounds.begin(), sounds.end());
    sounds.erase(std::unique(sounds.begin(), sounds.end()), sounds.end());
    eng::AudioEngine::getShared()->preloadEffects(sounds);
}

void HelloWorld::preloadSkinsOfWorld()
{
    // Relies on the map manager already holding the saved world. A world id without data preloads
    // nothing.
    if (const TWorldData* world = CTmxManager::getWorldData(m_mapManager.getNowWorldID()))
        preloadSkinsOfAct(world->act);
}

void HelloWorld::preloadSkinsOfAct(int act)
{
    // A world spawns the kinds of its own act; all of them, not only its spawn groups', keeps
    // this independent of which chunks have been read, at about 3 MiB of pixels per kind. The
    // summoned kind comes to any world with a summoner, the hero's totem included.
    std::vector<std::string> sheets;
    // For act 1, a kind of episode 1 is taken and one of episode 2 is not, unless it is
    // SUMMONED_MOB. The null check on the skin covers both cases.
    for (const TMobData& mob : CMobDataManager::getMobDatas())
        if ((mob.episode == act || mob.mobID == SUMMONED_MOB) && mob.skin)
            sheets.insert(sheets.end(), mob.skin->pngFileNames.begin(), mob.skin->pngFileNames.end());
    eng::TextureCache::getInstance().preloadImages(sheets);
}

void HelloWorld::loadUserDatas()
{
    m_userDataManager.init(this);
    // The saved world decides where the hero stands, so the map manager knows it before the
    // player data places him.
    m_mapManager.init(this);
    m_userDataManager.load();
    // Must follow load, which supplies the worn items and totems; refreshFeverFires then reads the
    // same slots.
    m_userDataManager.applyEquipedToUnitAll();
    refreshFeverFires();
}

void HelloWorld::initTmx()
{
    // The camera is placed before the map is asked to load, so the world node already stands at
    // the hero's view by then.
    if (m_userUnit)
        setViewpointCenter(m_userUnit->getPosition());
    m_mapManager.loadTmxIfNeed();
}

void HelloWorld::initDirectionOfJoystickSprite()
{
    if (!m_userUnit)
        return;
    const eng::Size heroSize = m_userUnit->getContentSize();
    // Measured from the hero's own corner: a hero of 64 by 64 puts both sprites at (32, 16),
    // centred across and 16 below the middle.
    const eng::Vec2 position(heroSize.width * 0.5f, heroSize.height * 0.5f - 16.f);
    auto make = [&](const char* path) {
        eng::Sprite* sprite = eng::Sprite::create(path);
        // Returns the null variable rather than nullptr, because both returns of the lambda must
        // deduce the same type. A sprite that failed to load stays null, and the show and hide
        // methods check for that.
        if (!sprite)
            return sprite;
        sprite->setPosition(position);
        sprite->setOpacity(150);
        sprite->setVisible(false);
        // As children of the hero the sprites travel with him and need no update of their own.
        m_userUnit->addChild(sprite, 1);
        return sprite;
    };
    m_joystickDirectionSprite = make("Images/directionOfJoystick.png");
    m_joystickBoundarySprite = make("Images/boundaryOfJoystick.png");
}

void HelloWorld::initMenuManager()
{
    m_menuManager.init(this);
    m_menuFocus.init(this, &m_menuManager);
}

void HelloWorld::startScheduleToUpdate() { scheduleUpdate(); }

void HelloWorld::startScheduleToRegenMob()
{
    schedule([this](float dt) { mobRegenScheduleCallback(dt); }, MOB_REGEN_SECONDS, "mobRegen");
}

void HelloWorld::onEnter()
{
    ICallToScene::onEnter();
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    auto* touch = eng::EventListenerTouchOneByOne::create();
    // Claims each touch that gets as far as this layer and does nothing with it, so the touch goes
    // no further.
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [](const eng::Touch&) { return true; };
    touch->onTouchEnded = [](const eng::Touch&) {};
    dispatcher->addEventListenerWithSceneGraphPriority(touch, this);
    auto* keyboard = eng::EventListenerKeyboard::create();
    keyboard->onKeyPressed = [this](eng::KeyCode key) { onKeyPressed(key); };
    keyboard->onKeyReleased = [this](eng::KeyCode key) { onKeyReleased(key); };
    keyboard->uptakeOf = [this](eng::KeyCode key) { return getKeyUptake(key); };
    dispatcher->addEventListenerWithSceneGraphPriority(keyboard, this);
}

void HelloWorld::onEnterTransitionDidFinish()
{
    ICallToScene::onEnterTransitionDidFinish();
    // Comes before the theme starts, so that the music begins under the player's volume setting.
    WorldMusic::followVolumeSetting();
    WorldMusic::playThemeOf(getNowWorldID(), WorldMusic::START_FADE_SECONDS);
    m_musicStarted = true;
    // Not before: the paused world would hold the cross-fade that brings the scene in.
    if (HelpPanel::opensOnNewGame() && !m_userDataManager.hasLoadedSave())
        m_helpPanel.show();
}

void HelloWorld::onExit()
{
    WorldMusic::stop();
    m_musicStarted = false;
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    // onEnter keeps no pointers to its listeners, so they are taken off by type. Without this,
    // entering again would add a second pair and handle a key twice.
    dispatcher->removeEventListenersForType(eng::EventListener::Type::TouchOneByOne);
    dispatcher->removeEventListenersForType(eng::EventListener::Type::Keyboard);
    ICallToScene::onExit();
}

void HelloWorld::update(float dt)
{
    // Uses the hero's position from before this frame's ticks.
    if (m_userUnit)
        setViewpointCenter(m_userUnit->getPosition());
    // Units and effects may leave the world node while they update.
    m_worldNode->forEachChild([dt](eng::Node* child) {
        // Children that are not ITickUpdatable, such as the plain node holding the dropped items,
        // are skipped.
        if (auto* updatable = dynamic_cast<ITickUpdatable*>(child))
            updatable->updateTick(dt);
    });
}

int HelloWorld::getDieUnitZorder()
{
    // Starts at -1 so that the first call returns 1. The call after the one that returned 80 finds
    // 80 > 79, resets the counter and returns 1 again. Being static, the count carries on from one
    // scene to the next.
    static int counter = -1;
    counter += 1;
    if (counter > 79)
        counter = 0;
    return counter + 1;
}

// --- movement, camera, sound range ----------------------------------------------------------

bool HelloWorld::isMovableToPoint(UnitSprite* unit, const eng::Vec2& point, GroundType ground)
{
    // Overwrites the shared m_footprint, so its contents hold only until the next walkability
    // test. Walls are tested first, and a blocked footprint skips the test against other units.
    UnitSprite::makeGroundVector(point, ground, m_footprint);
    return m_mapManager.isMovableToPoint(m_footprint) && m_unitManager.isMovableToPoint(unit, m_footprint);
}

bool HelloWorld::isMovableToPoint_OnlyWallCheck(UnitSprite* /*unit*/, const eng::Vec2& point, GroundType ground)
{
    // Other units are ignored here, which is why the unit itself is not needed.
    UnitSprite::makeGroundVector(point, ground, m_footprint);
    return m_mapManager.isMovableToPoint(m_footprint);
}

void HelloWorld::setUnitPositionAtEmpty(UnitSprite* unit, eng::Vec2& point)
{
    if (!unit)
        return;
    // The point is passed by reference, so the caller gets back the spot where the unit was
    // placed.
    RepointPositionToEmpty(point, unit->getGroundType());
    unit->placeAt(point);
}

bool HelloWorld::RepointPositionToEmpty(eng::Vec2& point, GroundType ground)
{
    return m_unitManager.RepointPositionToEmpty(point, ground);
}

void HelloWorld::setViewpointCenter(const eng::Vec2& point)
{
    const float halfW = m_winSize.width * 0.5f;
    const float halfH = m_winSize.height * 0.5f;
    const eng::Size world = m_mapManager.getWorldSize();
    // Clamps the centre so the view stays within the world, dropping fractions to scroll by whole
    // units. In a 480 by 320 window over a 1600 by 1600 world, a hero at (100, 700) gives the
    // centre (240, 700) and moves the world node to (0, -540). The upper limit is applied last and
    // wins in a small world: one 400 wide gives x = 160 and an offset of 80.
    float x = static_cast<float>(static_cast<int>(std::max(point.x, halfW)));
    float y = static_cast<float>(static_cast<int>(std::max(point.y, halfH)));
    x = static_cast<float>(static_cast<int>(std::min(x, world.width - halfW)));
    y = static_cast<float>(static_cast<int>(std::min(y, world.height - halfH)));
    m_worldNode->setPosition(halfW - x, halfH - y);
}

bool HelloWorld::isSoundablePosition(const eng::Vec2& point)
{
    if (!m_userUnit)
        return false;
    // Sounds carry less than one window width from the hero, in any direction; without a hero
    // nothing is heard.
    return m_userUnit->getCoordPosition().distance(point) < m_winSize.width;
}

void HelloWorld::showDirectionOfJoystic(float angle)
{
    if (!CSettings::getIsShowJoystickDirection())
        return;
    if (m_joystickDirectionSprite) {
        // Only the direction sprite turns; the boundary is shown as it is.
        m_joystickDirectionSprite->setRotation(angle);
        m_joystickDirectionSprite->setVisible(true);
    }
    if (m_joystickBoundarySprite)
        m_joystickBoundarySprite->setVisible(true);
}

void HelloWorld::hideDirectionOfJoystic()
{
    // Does not ask for the setting, so a sprite already on show still goes away after the player
    // turns the option off.
    if (m_joystickDirectionSprite)
        m_joystickDirectionSprite->setVisible(false);
    if (m_joystickBoundarySprite)
        m_joystickBoundarySprite->setVisible(false);
}

// --- units ---------------------------------------------------------------------------------

UnitSprite* HelloWorld::getUnitByTag(int tag) { return dynamic_cast<UnitSprite*>(m_worldNode->getChildByTag(tag)); }

UnitSprite* HelloWorld::getEnemyUnitInGroundRect(UnitTeam team, const eng::Rect& rect, UnitSprite* only)
{
    return m_unitManager.getEnemyUnitInGroundRect(team, rect, only);
}

// A missing hero counts as alive, so nothing treats the absence as a death.
bool HelloWorld::isAliveUser() { return !m_userUnit || m_userUnit->isAlive(); }

eng::Node* HelloWorld::getDefaultHighEffectOwner() { return m_worldNode->getChildByTag(1); }

eng::Node* HelloWorld::getDefaultLowEffectOwner() { return m_worldNode->getChildByTag(2); }

// --- menu and host -------------------------------------------------------------------------

void HelloWorld::onPauseAndroid() {}

void HelloWorld::onResumeAndroid()
{
    if (!isShowMenu())
        showMenu();
}

void HelloWorld::onMenu()
{
    if (isShowMenu())
        hideMenu();
    else
        showMenu();
}

void HelloWorld::showMenu() { m_menuManager.showMenu(); }

void HelloWorld::hideMenu() { m_menuManager.hideMenu(); }

// The name is looked up as a string on the Java side, so a rename there has to be repeated here.
void HelloWorld::showAdmob() { callJavaMethod("ShowAdmobCalledByNative"); }

void HelloWorld::hideAdmob() { callJavaMethod("HideAdmobCalledByNative"); }

// Stops the whole Director and not just the world node, so transitions and actions elsewhere wait
// too until resumeWorld.
void HelloWorld::pauseWorld() { eng::Director::getInstance()->pause(); }

void HelloWorld::resumeWorld() { eng::Director::getInstance()->resume(); }

void HelloWorld::quitGame() { eng::Director::getInstance()->end(); }

void HelloWorld::displayWorldName(const std::string& name) { m_worldNameDisplay.displayWorldName(name); }

