#include "hud/QuickButton.h"

#include <algorithm>
#include <string>

#include "app/AppConstants.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "scene/ICallToScene.h"
#include "units/UnitSprite.h"

namespace {
const char* const COUNTDOWN_KEY = "resurrectionPet";
constexpr int DEAD_FADE_ACTION_TAG = 996;

const char* backgroundOf(QuickButton::QuickButtonID type)
{
    switch (type) {
    case QuickButton::Attack: return "Images/BtnAttack.png";
    case QuickButton::MenuButton: return "Images/iconMenu.png";
    default: return "Images/BtnPotionBg.png";
    }
}
} // namespace

QuickButton* QuickButton::create(ICallToScene* scene, QuickButtonID type)
{
    if (!scene)
        return nullptr;
    auto* button = new QuickButton();
    button->m_scene = scene;
    button->m_type = type;
    if (!button->initWithFile(backgroundOf(type)) || !button->initOptions()) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool QuickButton::initOptions()
{
    m_countdownLabel = eng::Label::createWithTTF("", FONT_BOLD, 16.f);
    if (!m_countdownLabel)
        return false;
    m_countdownLabel->setTextColor(eng::Color4B{59, 59, 59, 255});
    m_countdownLabel->setPosition(25.f, 25.f);
    m_countdownLabel->setVisible(false);
    addChild(m_countdownLabel);
    switch (m_type) {
    case Fever: addIcon("Images/feverIcon.png"); break;
    case Pickup: addIcon("Images/pickupItemIcon.png"); break;
    case Save: addIcon("Images/saveIcon.png"); break;
    case Help: addIcon("Images/questionMark.png"); break;
    default: break;
    }
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const eng::Touch& touch) { return onTouchBegan(touch.getLocation()); };
    listener->onTouchEnded = [this](const eng::Touch&) { onTouchEnded(); };
    listener->onTouchCancelled = [this](const eng::Touch&) { onTouchEnded(); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void QuickButton::addIcon(const char* image)
{
    eng::Sprite* icon = eng::Sprite::create(image);
    if (!icon)
        return;
    icon->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    addChild(icon);
}

bool QuickButton::onTouchBegan(const eng::Vec2& location)
{
    if (!isVisible() || !m_scene->isTouchableFrontUI() || !getParent())
        return false;
    if (!getBoundingBox().containsPoint(getParent()->convertToNodeSpace(location)))
        return false;
    m_selected = true;
    switch (m_type) {
    case Attack: m_scene->onButtonClicked(::Attack, 0); break;
    case Fever: m_scene->useFever(); break;
    case Pickup: m_scene->tryToPickupDropedItem(nullptr); break;
    case MenuButton:
        eng::AudioEngine::getShared()->playEffect(SOUND_BUTTON, false, 1.f, 0.f, 1.f);
        m_scene->onMenu();
        break;
    case Save:
        eng::AudioEngine::getShared()->playEffect(SOUND_BUTTON, false, 1.f, 0.f, 1.f);
        m_scene->onSave();
        break;
    case Help:
        eng::AudioEngine::getShared()->playEffect(SOUND_BUTTON, false, 1.f, 0.f, 1.f);
        m_scene->displayNowWorldName();
        break;
    default: break;
    }
    return true;
}

void QuickButton::onTouchEnded()
{
    if (!m_selected)
        return;
    m_selected = false;
    switch (m_type) {
    case Attack: m_scene->onButtonRelease(::Attack); break;
    case SkillButton:
    case Sub1Skill:
    case Sub2Skill: m_scene->onButtonRelease(::Skill); break;
    default: break;
    }
}

void QuickButton::onDiePet(int seconds)
{
    m_remainingSeconds = std::min(seconds, MAX_RESURRECTION_SECONDS);
    m_countdownLabel->setString(std::to_string(m_remainingSeconds));
    m_countdownLabel->setVisible(true);
    schedule([this](float dt) { scheduleResurrectionPetCallback(dt); }, 1.0f, COUNTDOWN_KEY);
}

void QuickButton::scheduleResurrectionPetCallback(float /*dt*/)
{
    --m_remainingSeconds;
    m_countdownLabel->setString(std::to_string(m_remainingSeconds));
    if (m_remainingSeconds <= 0)
        onResurrectionPet();
}

void QuickButton::onResurrectionPet()
{
    unschedule(COUNTDOWN_KEY);
    m_countdownLabel->setVisible(false);
    ReserrectPet(getPetUnitByQuickButtonType());
}

void QuickButton::pauseScheculeResurrectionPet() { unschedule(COUNTDOWN_KEY); }

void QuickButton::resumeScheculeResurrectionPet()
{
    if (m_remainingSeconds > 0)
        schedule([this](float dt) { scheduleResurrectionPetCallback(dt); }, 1.0f, COUNTDOWN_KEY);
}

UnitSprite* QuickButton::getPetUnitByQuickButtonType() const
{
    switch (m_type) {
    case Pet1: return m_scene->getPet1Unit();
    case Pet2: return m_scene->getPet2Unit();
    default: return nullptr;
    }
}

void QuickButton::ReserrectPet(UnitSprite* unit)
{
    UnitSprite* hero = m_scene->getUserUnit();
    if (!unit || !hero)
        return;
    m_scene->resurrectUnitAtPosition(unit, hero->getCoordPosition());
    if (isExistMonster()) {
        unit->stopActionByTag(DEAD_FADE_ACTION_TAG);
        unit->setOpacity(255);
        unit->setVisible(true);
        return;
    }
    // The slot was emptied while the pet was dead: it stays dead (the player data, when it
    // remembers the pets' HP, keeps 1 % for it).
    unit->setHP(0);
    unit->setVisible(false);
}
