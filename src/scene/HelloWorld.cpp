#include "scene/HelloWorld.h"

#include "app/HostEntryPoints.h"
#include "core/GameRandom.h"
#include "core/TStat.h"
#include "core/UnitTags.h"
#include "catalogs/CItemManager.h"
#include "catalogs/CMobDataManager.h"
#include "catalogs/CSkinManager.h"
#include "effects/CEffectDataManager.h"
#include "effects/ITickUpdatable.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "playerdata/CSettings.h"
#include "units/UnitSprite.h"
#include "world/TNpcObject.h"

namespace {

constexpr float HOLD_TICK_SECONDS = 0.5f;
constexpr float DIE_TICK_SECONDS = 0.4f;
constexpr float MOB_REGEN_SECONDS = 60.0f;
constexpr int TICK_ACTION_HOLD = 1;
constexpr int TICK_ACTION_MOVE = 2;
constexpr int TICK_ACTION_ATTACK = 3;
constexpr int TICK_ACTION_DIE = 5;
constexpr int DROPED_ITEMS_DEPTH = 100;
const eng::Vec2 HERO_START(16.f, 16.f);
const eng::Vec2 PET_START(240.f, 208.f);
constexpr int NEW_GAME_HP = 150;
constexpr int NEW_GAME_MP = 50;

} // namespace

eng::Scene* HelloWorld::createScene()
{
    eng::Scene* scene = eng::Scene::create();
    if (HelloWorld* layer = HelloWorld::create())
        scene->addChild(layer, 0, LAYER_TAG);
    return scene;
}

HelloWorld* HelloWorld::create() { return eng::createRef<HelloWorld>(); }

bool HelloWorld::init()
{
    if (!eng::LayerColor::initWithColor(eng::Color4B{255, 255, 255, 255}))
        return false;
    m_winSize = eng::Director::getInstance()->getWinSize();
    seedGameRandomForNewScene();
    initWorldNode();
    initGameDatas();
    initUserUnitSprites();
    loadUserDatas();
    initTmx();
    initDirectionOfJoystickSprite();
    m_worldNameDisplay.init(this);
    startScheduleToUpdate();
    startScheduleToRegenMob();
    m_mapManager.displayNowWorldName();
    return true;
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
    CTmxManager::initWorldData();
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
    if (m_pet1Unit)
        m_pet1Unit->setVisible(false);
    if (m_pet2Unit)
        m_pet2Unit->setVisible(false);
    commandToUnit(m_userUnit, TCommandData(Hold, 0), true);
}

void HelloWorld::loadUserDatas()
{
    // A new game's hero until the saved player data is applied here: class level 1, nothing
    // worn, standing on the resurrection point with full vitals; both pet slots empty.
    m_userDataManager.init(this);
    if (!m_userUnit)
        return;
    m_userUnit->getStatManager().addStat(0, TStat());
    m_userUnit->setSkinData(CSkinManager::getSkinData(SkinUser));
    m_userUnit->setAiType(AiNone);
    for (UnitSprite* pet : {m_pet1Unit, m_pet2Unit}) {
        if (!pet)
            continue;
        pet->setVisible(false);
        pet->getStatManager().removeStat(0);
        pet->setDie();
    }
    eng::Vec2 start = getResurrectionPosition();
    m_userUnit->setPosition(start);
    m_userUnit->setCoordPositionAndAutoSetZOrder(start);
    m_userUnit->setHP(NEW_GAME_HP);
    m_userUnit->setMP(NEW_GAME_MP);
    m_userUnit->updateHpBar();
    m_userUnit->setForceCommandData(TCommandData(Hold, 0));
    commandToUnit(m_userUnit, TCommandData(Hold, 0), true);
}

void HelloWorld::initTmx()
{
    if (m_userUnit)
        setViewpointCenter(m_userUnit->getPosition());
    m_mapManager.init(this);
    m_mapManager.loadTmxIfNeed();
}

void HelloWorld::initDirectionOfJoystickSprite()
{
    if (!m_userUnit)
        return;
    const eng::Size heroSize = m_userUnit->getContentSize();
    const eng::Vec2 position(heroSize.width * 0.5f, heroSize.height * 0.5f - 16.f);
    auto make = [&](const char* path) {
        eng::Sprite* sprite = eng::Sprite::create(path);
        if (!sprite)
            return sprite;
        sprite->setPosition(position);
        sprite->setOpacity(150);
        sprite->setVisible(false);
        sprite->setPositionZ(1.0f);
        m_userUnit->addChild(sprite, 1);
        return sprite;
    };
    m_joystickDirectionSprite = make("Images/directionOfJoystick.png");
    m_joystickBoundarySprite = make("Images/boundaryOfJoystick.png");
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
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [](const eng::Touch&) { return true; };
    touch->onTouchEnded = [](const eng::Touch&) {};
    dispatcher->addEventListenerWithSceneGraphPriority(touch, this);
    auto* keyboard = eng::EventListenerKeyboard::create();
    keyboard->onKeyPressed = [this](eng::KeyCode key) { onKeyPressed(key); };
    keyboard->onKeyReleased = [this](eng::KeyCode key) { onKeyReleased(key); };
    dispatcher->addEventListenerWithSceneGraphPriority(keyboard, this);
}

void HelloWorld::onExit()
{
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    dispatcher->removeEventListenersForType(eng::EventListener::Type::TouchOneByOne);
    dispatcher->removeEventListenersForType(eng::EventListener::Type::Keyboard);
    ICallToScene::onExit();
}

void HelloWorld::update(float dt)
{
    if (m_userUnit)
        setViewpointCenter(m_userUnit->getPosition());
    // Units and effects may leave the world node while they update.
    m_worldNode->forEachChild([dt](eng::Node* child) {
        if (auto* updatable = dynamic_cast<ITickUpdatable*>(child))
            updatable->updateTick(dt);
    });
}

void HelloWorld::mobRegenScheduleCallback(float /*dt*/)
{
    m_mapManager.regenMobAll(m_unitManager.getAutoRemovableUnits());
}

int HelloWorld::getDieUnitZorder()
{
    static int counter = -1;
    counter += 1;
    if (counter > 79)
        counter = 0;
    return counter + 1;
}

void HelloWorld::tickCallback(UnitSprite* unit) { commandToUnit(unit, TCommandData(NoCommand, 0), true); }

// --- command dispatch ---------------------------------------------------------------------

void HelloWorld::commandToUnit(UnitSprite* unit, TCommandData data, bool runAi)
{
    if (!unit)
        return;
    if (!unit->isAlive() && unit->getNowCommandData() != Die)
        return;
    const bool continuation = data == NoCommand;
    const bool accepted = unit->setNextCommandData(data);
    if (!continuation && !accepted)
        return;

    unit->updateCommand();
    unit->updateImage();
    for (int tag = 1; tag <= 4; ++tag)
        unit->stopActionByTag(tag);

    bool aiRuns = runAi;
    switch (unit->getNowCommandData().command) {
    case Hold:
        runTickAction(unit, HOLD_TICK_SECONDS, TICK_ACTION_HOLD, nullptr);
        break;
    case Move:
        executeMoveTick(unit);
        break;
    case Attack:
        executeAttackTick(unit);
        aiRuns = runAi && unit->getTick() == 4;
        break;
    case Skill:
        executeSkillTick(unit);
        aiRuns = runAi && unit->getTick() == 4;
        break;
    case Die:
        executeDieTick(unit);
        aiRuns = false;
        break;
    case NoCommand:
        break;
    }
    if (aiRuns)
        m_aiManager.run(unit);
}

void HelloWorld::runTickAction(UnitSprite* unit, float seconds, int actionTag, const eng::Vec2* glideTo)
{
    eng::FiniteTimeAction* wait = glideTo ? static_cast<eng::FiniteTimeAction*>(eng::MoveTo::create(seconds, *glideTo))
                                          : eng::DelayTime::create(seconds);
    eng::Action* tick = eng::Sequence::create(wait, eng::CallFunc::create([this, unit] { tickCallback(unit); }));
    tick->setTag(actionTag);
    unit->runAction(tick);
}

void HelloWorld::executeMoveTick(UnitSprite* unit)
{
    const eng::Vec2 step = getNextDeltaPositionByDirection(unit->getDirection());
    const eng::Vec2 target = unit->getCoordPosition() + step;
    bool stepped = isMovableToPoint(unit, target, unit->getGroundType());
    if (stepped) {
        unit->setCoordPositionAndAutoSetZOrder(target);
        if (unit == m_userUnit) {
            m_mapManager.loadTmxIfNeed();
            const int warp = m_mapManager.tryToGoWarpIfContainFromRect(unit->getGroundRect());
            if (warp == CTmxManager::WARP_REFUSED) {
                unit->setCoordPositionAndAutoSetZOrder(target - step);
                stepped = false;
            } else if (warp == CTmxManager::WARPED) {
                stepped = false;
            }
        }
    }
    runTickAction(unit, unit->getMoveDelay(), TICK_ACTION_MOVE, stepped ? &target : nullptr);
}

void HelloWorld::executeAttackTick(UnitSprite* unit)
{
    runTickAction(unit, unit->getAttackDelay(), TICK_ACTION_ATTACK, nullptr);
    if (unit->getTick() != 4)
        return;
    unit->playSoundOfAttack();
    if (unit == m_userUnit)
        updateFeverBar();
    // Ranged blows fly as arrow effects, which arrive with the effect objects.
    if (!unit->isAttackTypeLong())
        onAttack(unit, Hit, true);
}

void HelloWorld::executeSkillTick(UnitSprite* unit)
{
    runTickAction(unit, unit->getAttackDelay() * 2.f, TICK_ACTION_ATTACK, nullptr);
    const auto effect = static_cast<EffectID>(unit->getNowCommandData().value);
    if (unit->getTick() == 1) {
        const TEffectData* data = CEffectDataManager::getEffectData(effect);
        if (data && unit->getMp() >= data->requireMp) {
            unit->decreaseMp(data->requireMp);
            updateMpBarUser();
        }
    }
    // Casting the effect on tick 4 arrives with the effect objects.
}

void HelloWorld::executeDieTick(UnitSprite* unit)
{
    if (unit->getTick() < 4) {
        runTickAction(unit, DIE_TICK_SECONDS, TICK_ACTION_DIE, nullptr);
        return;
    }
    unit->setLocalZOrder(getDieUnitZorder());
}

void HelloWorld::commandToUser(TCommandData data, int direction)
{
    if (!m_userUnit)
        return;
    if (data == Move)
        m_userUnit->setDirection(static_cast<Direction>(direction));
    commandToUnit(m_userUnit, data, true);
}

void HelloWorld::onButtonClicked(Command command, int param)
{
    if (!m_userUnit)
        return;
    switch (command) {
    case Move:
        if (isAttackButtonHeld())
            m_userUnit->setDirection(static_cast<Direction>(param));
        else
            commandToUser(TCommandData(Move, 0), param);
        break;
    case Attack: {
        const eng::Vec2 front = m_userUnit->getPosition() +
                                getNextDeltaPositionByDirection(m_userUnit->getDirection()) - eng::Vec2(16.f, 16.f);
        if (m_mapManager.tryToNpcCommunication(eng::Rect(front.x, front.y, 30.f, 30.f)))
            break;
        commandToUser(TCommandData(Attack, 0), 0);
        break;
    }
    case Skill:
        commandToUser(TCommandData(Skill, param), 0);
        break;
    default:
        break;
    }
}

void HelloWorld::onButtonRelease(Command command)
{
    switch (command) {
    case Attack:
    case Skill:
        if (isJoystickHeld())
            commandToUser(TCommandData(Move, 0), NoDirection);
        else
            commandToUser(TCommandData(Hold, 0), 0);
        break;
    case Move:
        if (!isAttackButtonHeld())
            commandToUser(TCommandData(Hold, 0), 0);
        break;
    default:
        break;
    }
}

// The on-screen joystick and attack button report whether a finger holds them; until they
// exist nothing is held.
bool HelloWorld::isAttackButtonHeld() const { return false; }
bool HelloWorld::isJoystickHeld() const { return false; }

void HelloWorld::onKeyPressed(eng::KeyCode key)
{
    auto walk = [this](Direction direction) {
        if (!m_userUnit)
            return;
        m_userUnit->setDirection(direction);
        commandToUnit(m_userUnit, TCommandData(Move, 0), true);
    };
    switch (key) {
    case eng::KeyCode::Left: walk(West); break;
    case eng::KeyCode::Right: walk(East); break;
    case eng::KeyCode::Up: walk(North); break;
    case eng::KeyCode::Down: walk(South); break;
    case eng::KeyCode::A: onButtonClicked(Attack, 0); break;
    // The skill buttons' use ends in useSkill, which does nothing.
    case eng::KeyCode::Z:
    case eng::KeyCode::X: useSkill(NoEffect); break;
    default: break;
    }
}

void HelloWorld::onKeyReleased(eng::KeyCode key)
{
    switch (key) {
    case eng::KeyCode::Left:
    case eng::KeyCode::Right:
    case eng::KeyCode::Up:
    case eng::KeyCode::Down:
    case eng::KeyCode::A:
    case eng::KeyCode::Z:
    case eng::KeyCode::X:
    case eng::KeyCode::S:
        commandToUnit(m_userUnit, TCommandData(Hold, 0), true);
        break;
    case eng::KeyCode::Back:
        // Popups join this chain when the dialogs land; quitting asks through one of them.
        if (isShowMenu())
            hideMenu();
        break;
    default:
        break;
    }
}

// --- movement, camera, sound range ----------------------------------------------------------

bool HelloWorld::isMovableToPoint(UnitSprite* unit, const eng::Vec2& point, GroundType ground)
{
    const std::vector<eng::Vec2> footprint = UnitSprite::makeGroundVector(point, ground);
    return m_mapManager.isMovableToPoint(footprint) && m_unitManager.isMovableToPoint(unit, footprint);
}

bool HelloWorld::isMovableToPoint_OnlyWallCheck(UnitSprite* /*unit*/, const eng::Vec2& point, GroundType ground)
{
    return m_mapManager.isMovableToPoint(UnitSprite::makeGroundVector(point, ground));
}

void HelloWorld::setUnitPositionAtEmpty(UnitSprite* unit, eng::Vec2& point)
{
    if (!unit)
        return;
    RepointPositionToEmpty(point, unit->getGroundType());
    unit->setPosition(point);
    unit->setCoordPositionAndAutoSetZOrder(point);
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
    return m_userUnit->getCoordPosition().distance(point) < m_winSize.width;
}

void HelloWorld::showDirectionOfJoystic(float angle)
{
    if (!CSettings::getIsShowJoystickDirection())
        return;
    if (m_joystickDirectionSprite) {
        m_joystickDirectionSprite->setRotation(angle);
        m_joystickDirectionSprite->setVisible(true);
    }
    if (m_joystickBoundarySprite)
        m_joystickBoundarySprite->setVisible(true);
}

void HelloWorld::hideDirectionOfJoystic()
{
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

bool HelloWorld::isAliveUser() { return !m_userUnit || m_userUnit->isAlive(); }

int HelloWorld::onAttack(IAttackable* attacker, EffectID hitEffect, bool /*countCombo*/)
{
    // Combos, deaths and drops join the blow with combat.
    return m_unitManager.onAttack(attacker, hitEffect);
}

void HelloWorld::onChangedNowWorldID() { m_unitManager.removeAllAutoRemovableUnits(); }

void HelloWorld::onGoWarp(const TWarpObject& warp) { m_mapManager.onGoWarp(warp); }

void HelloWorld::changeAct(int act) { m_mapManager.changeAct(act); }

UnitSprite* HelloWorld::addNpc(const TNpcObject* npc)
{
    if (!npc)
        return nullptr;
    eng::Vec2 position = npc->position;
    UnitSprite* unit = m_unitManager.addUnit_fixed(NPC_TAG, NPC_FAMILY_TAG, position, Neutral, Ground1x1);
    if (!unit)
        return nullptr;
    unit->setSkinData(CSkinManager::getSkinData(SkinMerchant));
    unit->getStatManager().addStat(0, TStat(1, 1, 1, 1, 1, 1, 0, 0, 0, 0));
    unit->setHPtoMax();
    unit->setVisibleHpBar(false);
    commandToUnit(unit, TCommandData(Hold, 0), true);
    return unit;
}

void HelloWorld::clearNpc() { m_unitManager.removeByTagAllAtFixedUnits(NPC_TAG); }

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

// Until the game menu lands, "shown" pauses the world and shows the banner, as the menu will.
void HelloWorld::showMenu()
{
    m_menuShown = true;
    pauseWorld();
    showAdmob();
}

void HelloWorld::hideMenu()
{
    m_menuShown = false;
    hideAdmob();
    resumeWorld();
}

void HelloWorld::showAdmob() { callJavaMethod("ShowAdmobCalledByNative"); }

void HelloWorld::hideAdmob() { callJavaMethod("HideAdmobCalledByNative"); }

void HelloWorld::pauseWorld() { eng::Director::getInstance()->pause(); }

void HelloWorld::resumeWorld() { eng::Director::getInstance()->resume(); }

void HelloWorld::quitGame() { eng::Director::getInstance()->end(); }

void HelloWorld::displayWorldName(const std::string& name) { m_worldNameDisplay.displayWorldName(name); }

// --- operations whose machinery arrives with later parts of the game ----------------------
// Each does nothing (or answers "none") until its subsystem exists; the line above each group
// says what it becomes.

// Spawn points run their monster groups.
void HelloWorld::regenMob(const eng::Vec2&, std::vector<TRegenMobData>&) {}
// Deaths, heals, damage numbers and summons of the combat in the scene.
void HelloWorld::dieUnit(UnitSprite*) {}
void HelloWorld::onHeal(UnitTeam, eng::Rect&, int, EffectID) {}
void HelloWorld::resurrectUnitAtPosition(UnitSprite*, const eng::Vec2&) {}
void HelloWorld::onResurrectionUser() {}
bool HelloWorld::isSummonableCount(int, int) { return false; }
bool HelloWorld::summonMonster(UnitSprite*, EffectID) { return false; }
// The skill buttons and the fever gauge.
void HelloWorld::useSkill(EffectID) {}
bool HelloWorld::useFever() { return false; }
// Drops on the ground, picking them up, items and totems through the user data manager.
void HelloWorld::tryToPickupDropedItem(UnitSprite*) {}
void HelloWorld::addDropedItem(TsdItemData, eng::Vec2) {}
int HelloWorld::getMonsterLv(MobID) { return 0; }
float HelloWorld::getMonsterExpRatio(MobID) { return 0.f; }
void HelloWorld::onChangedItemEquiped() {}
void HelloWorld::onChangedMonsterEquiped() {}
void HelloWorld::enchantItem(int) {}
void HelloWorld::evolutionItem(int) {}
void HelloWorld::abandonItem() {}
void HelloWorld::onUseItem(ItemID) {}
void HelloWorld::onEquipMonster(MonsterSlot, const TsdMonsterData&) {}
// Saving into the two slots.
void HelloWorld::onSave() {}
// The shop merchant's conversation and trades.
void HelloWorld::onNpcCommunication(const TNpcObject*) {}
void HelloWorld::onSellItem(const TsdItemData*) {}
void HelloWorld::onBuyItem(const TsdItemData*) {}
// The settings page.
void HelloWorld::onChangeVolumeOfSettings(int) {}
void HelloWorld::onChangeLanguageOfSettings(Language) {}
// HUD bars, floating numbers, combos and the hero button's class-up notice.
void HelloWorld::updateHpBarUser() {}
void HelloWorld::updateHpBarPet1() {}
void HelloWorld::updateHpBarPet2() {}
void HelloWorld::updateMpBarUser() {}
void HelloWorld::updateFeverBar() {}
void HelloWorld::displayDamage(UnitSprite*, int) {}
void HelloWorld::displayCombo(int) {}
void HelloWorld::clearCombo() {}
void HelloWorld::onClassUp() {}
