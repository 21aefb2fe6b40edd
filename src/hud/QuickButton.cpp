/*
 * Builds the HUD's buttons from a table of looks and turns touches into calls on the scene, with
 * switches on the kind deciding which bars a button has and what a press or release does. create()
 * runs initOptions() first, because the later setters use the icon, labels and bars it makes
 * without checking them for null. The worn kind enters through setPet() or setSkill(), and
 * updateExpBar() then asks the scene for that kind's level and experience. Presses go through
 * press() and release(), which m_selected ties into pairs. The pet countdown runs apart from
 * touches: onDiePet() schedules a tick each second, and the last tick leads to ReserrectPet().
 */
#include "hud/QuickButton.h"

#include <algorithm>
#include <string>

#include "catalogs/CMobDataManager.h"
#include "catalogs/TSkinData.h"
#include "core/AppConstants.h"
#include "engine/actions/Blink.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Hide.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "hud/RatioBarSprite.h"
#include "menus/MenuHelpers.h"
#include "playerdata/CUserDataManager.h"
#include "scene/ICallToScene.h"
#include "units/UnitSprite.h"

namespace {
// Starting, pausing, resuming and ending the countdown all name the timer by this key, so they
// must keep using the same one.
const char* const COUNTDOWN_KEY = "resurrectionPet";
constexpr float PET_HP_RATIO_OF_EMPTIED_SLOT = 0.01f;
// Six blinks in 3 s give one every half second; with the hold below, a notice lasts 3 + 5 = 8 s.
constexpr float NOTICE_BLINK_SECONDS = 3.f;
constexpr int NOTICE_BLINKS = 6;
constexpr float NOTICE_HOLD_SECONDS = 5.f;

/// How a kind of button looks when it is made.
struct TButtonLook {
    const char* background;
    float scale;
    const char* icon; ///< shown from the start; null for none
};
// Indexed directly by QuickButtonID, so the rows must keep the enum's order: Pickup is 5 and takes
// the sixth row, with scale 0.9 and its own icon. A new kind needs its row at the matching place.
constexpr TButtonLook LOOKS[] = {
    {"Images/BtnAttack.png", 1.f, nullptr},                 // attack
    {"Images/BtnPotionBg.png", 1.f, "Images/feverIcon.png"}, // fever
    {"Images/BtnPotionBg.png", 0.8f, nullptr},              // skill
    {"Images/BtnPotionBg.png", 0.8f, nullptr},              // Sub 1 skill
    {"Images/BtnPotionBg.png", 0.8f, nullptr},              // Sub 2 skill
    {"Images/BtnPotionBg.png", 0.9f, "Images/pickupItemIcon.png"},
    {"Images/BtnPotionBg.png", 0.8f, nullptr}, // pet 1
    {"Images/BtnPotionBg.png", 0.8f, nullptr}, // pet 2
    {"Images/BtnPotionBg.png", 0.8f, nullptr}, // hero
    {"Images/iconMenu.png", 1.f, nullptr},
    {"Images/BtnPotionBg.png", 0.8f, "Images/saveIcon.png"},
    {"Images/BtnPotionBg.png", 0.5f, "Images/questionMark.png"},
};

// Does no range check of its own; create() has already refused a type outside Attack to Help.
const TButtonLook& lookOf(QuickButton::QuickButtonID type) { return LOOKS[type]; }

const char* const SMALL_BAR_BG = "Images/BarBg.png";
const char* const SMALL_BAR_YELLOW = "Images/BarAmountYellow.png";
const char* const SMALL_BAR_GREEN = "Images/BarAmountGreen.png";
const char* const BIG_BAR_BG = "Images/BarBg_Big.png";
const char* const FEVER_BAR_GATHERING = "Images/BarAmountFever_Big.png";
const char* const FEVER_BAR_FEVER = "Images/BarAmountFeverFever_Big.png";

// The button holds the new bar as its child, so the returned pointer is only for later updates.
// Null means that the bar could not be made, which initBars() passes on as a failure.
RatioBarSprite* addBar(eng::Node* button, const char* background, const char* amount, const eng::Vec2& anchor,
                       const eng::Vec2& at, bool visible)
{
    RatioBarSprite* bar = RatioBarSprite::create(background, amount, "");
    if (!bar)
        return nullptr;
    bar->setAnchorPoint(anchor);
    bar->setPosition(at);
    bar->setVisible(visible);
    button->addChild(bar);
    return bar;
}

// Every label starts hidden; initOptions() shows the level on totem buttons, and the countdown and
// notices appear when they are needed.
eng::Label* addLabel(eng::Node* button, const char* text, float size, const eng::Color4B& colour, const eng::Vec2& at)
{
    eng::Label* label = eng::Label::createWithTTF(text, FONT_BOLD, size);
    if (!label)
        return nullptr;
    label->setTextColor(colour);
    label->setOutlined(true);
    label->setPosition(at);
    label->setVisible(false);
    button->addChild(label);
    return label;
}

} // namespace

QuickButton* QuickButton::create(ICallToScene* scene, QuickButtonID type)
{
    // An enum variable can hold a number outside its named values, and the type is about to index
    // LOOKS, so the range is checked before anything is built.
    if (!scene || type < Attack || type > Help)
        return nullptr;
    auto* button = new QuickButton();
    button->m_scene = scene;
    button->m_type = type;
    // The background loads first because initOptions() reads the button's size to find its centre.
    // On failure the button has not been autoreleased yet, so it is deleted here.
    if (!button->initWithFile(lookOf(type).background) || !button->initOptions()) {
        delete button;
        return nullptr;
    }
    button->setScale(lookOf(type).scale);
    button->autorelease();
    return button;
}

bool QuickButton::initOptions()
{
    const eng::Vec2 centre(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    m_pressedOverlay = eng::Sprite::create(m_type == Attack ? "Images/BtnAttack_selected.png" : "Images/PotionSelected.png");
    // The overlay is optional: without its picture the button still works, while a missing bar or
    // label makes the whole button fail.
    if (m_pressedOverlay) {
        m_pressedOverlay->setAnchorPoint(eng::Vec2(0.f, 0.f));
        m_pressedOverlay->setPosition(0.f, 0.f);
        m_pressedOverlay->setVisible(false);
        addChild(m_pressedOverlay);
    }
    // A totem button's icon gets its picture when a totem is worn.
    m_icon = eng::Sprite::create();
    m_icon->setPosition(centre);
    // The texture is loaded only when the look names an icon, and the icon shows only when that
    // load succeeds. For the other kinds it stays hidden until applyImageFileByMobID() finds a
    // picture.
    m_icon->setVisible(lookOf(m_type).icon && m_icon->setTexture(lookOf(m_type).icon));
    addChild(m_icon);
    if (!initBars())
        return false;
    m_levelLabel = addLabel(this, "1", 10.f, eng::Color4B{0, 0, 0, 255}, eng::Vec2(0.f, 0.f));
    m_countdownLabel = addLabel(this, "", 16.f, eng::Color4B{59, 59, 59, 255}, eng::Vec2(25.f, 25.f));
    m_noticeLabel = addLabel(this, " ", 16.f, eng::Color4B{255, 0, 0, 255}, centre);
    if (!m_levelLabel || !m_countdownLabel || !m_noticeLabel)
        return false;
    m_levelLabel->setAnchorPoint(eng::Vec2(0.f, 0.f));
    m_levelLabel->setVisible(isTotemButton());

    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const eng::Touch& touch) { return onTouchBegan(touch.getLocation()); };
    listener->onTouchEnded = [this](const eng::Touch&) { release(); };
    // A cancelled touch counts as a lifted finger; otherwise an attack under way would never get
    // its release.
    listener->onTouchCancelled = [this](const eng::Touch&) { release(); };
    // The callbacks hold a bare pointer to this button, so the listener must not outlive it.
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// Every kind gets an experience bar and an HP bar, even if hidden, because updateExpBar() and
// updateHpBar() use them unchecked. Only the hero has the MP and fever bars, so their update
// methods test for null first.
bool QuickButton::initBars()
{
    const eng::Vec2 centred(0.5f, 0.5f);
    const eng::Vec2 leftMiddle(0.f, 0.5f);
    switch (m_type) {
    case Hero:
        m_hpBar = addBar(this, BIG_BAR_BG, "Images/BarAmountGreen_Big.png", leftMiddle, {55.f, 43.f}, true);
        m_mpBar = addBar(this, BIG_BAR_BG, "Images/BarAmountBlue_Big.png", leftMiddle, {55.f, 29.f}, true);
        m_feverBar = addBar(this, BIG_BAR_BG, FEVER_BAR_GATHERING, leftMiddle, {55.f, 15.f}, true);
        m_expBar = addBar(this, SMALL_BAR_BG, SMALL_BAR_YELLOW, leftMiddle, {55.f, 3.f}, true);
        return m_hpBar && m_mpBar && m_feverBar && m_expBar;
    case SkillButton:
    case Sub1Skill:
    case Sub2Skill:
        // A skill button has no HP: its experience takes the upper place.
        m_expBar = addBar(this, SMALL_BAR_BG, SMALL_BAR_YELLOW, centred, {25.f, -3.f}, true);
        // Shares its place with the experience bar above, so only one of the two should be
        // visible.
        m_hpBar = addBar(this, SMALL_BAR_BG, SMALL_BAR_GREEN, centred, {25.f, -3.f}, false);
        break;
    default: {
        // Only pets show these two bars from the start; kinds such as Save or Help carry them
        // hidden.
        const bool pet = m_type == Pet1 || m_type == Pet2;
        m_expBar = addBar(this, SMALL_BAR_BG, SMALL_BAR_YELLOW, centred, {25.f, -9.f}, pet);
        m_hpBar = addBar(this, SMALL_BAR_BG, SMALL_BAR_GREEN, centred, {25.f, -3.f}, pet);
        break;
    }
    }
    return m_expBar && m_hpBar;
}

bool QuickButton::isTotemButton() const
{
    switch (m_type) {
    case SkillButton:
    case Sub1Skill:
    case Sub2Skill:
    case Pet1:
    case Pet2:
    case Hero: return true;
    default: return false;
    }
}

void QuickButton::setSelected(bool selected)
{
    // Remembered for every kind, not just the three with a pressed look, because release() acts
    // only on a selected button.
    m_selected = selected;
    if (m_pressedOverlay && (m_type == Attack || m_type == Fever || m_type == Pickup))
        m_pressedOverlay->setVisible(selected);
}

// Changes only the kind and restarts the level check, even when the same kind is set again. The
// icon, skill and visibility are left to setPet() and setSkill().
void QuickButton::setMobID(MobID mob)
{
    m_mobID = mob;
    m_levelUpCheck.init();
}

void QuickButton::setPet(MobID mob)
{
    // Must come first: the two calls after it read m_mobID.
    setMobID(mob);
    applyImageFileByMobID();
    updateVisiblePetBars();
}

void QuickButton::setSkill(MobID mob)
{
    setMobID(mob);
    applyImageFileByMobID();
    applySkillIDByMobID();
    updateVisibleSkillBars(mob);
}

void QuickButton::applyImageFileByMobID()
{
    const TMobData* data = CMobDataManager::getMobData(m_mobID);
    // A kind without catalog data or skin, or a picture that fails to load, hides the icon, so the
    // previous kind's picture never stays on show.
    m_icon->setVisible(data && data->skin && m_icon->setTexture(data->skin->getIconPngFileName()));
}

void QuickButton::applySkillIDByMobID()
{
    if (const TMobData* data = CMobDataManager::getMobData(m_mobID))
        m_skill = data->mainSkill.effect;
}

void QuickButton::useSkill() { m_scene->useSkill(m_skill); }

void QuickButton::updateVisiblePetBars()
{
    // The hero button is left alone here, so it stays on the HUD whatever kind it wears.
    if (m_type == Hero)
        return;
    setVisible(isExistMonster());
    m_levelLabel->setVisible(isExistMonster());
}

void QuickButton::updateVisibleSkillBars(MobID mob)
{
    const bool worn = mob != NoMob;
    setVisible(worn);
    m_expBar->setVisible(worn);
    m_levelLabel->setVisible(worn);
}

void QuickButton::updateHpBar(float ratio) { m_hpBar->setRatio(ratio); }

void QuickButton::updateMpBar(float ratio)
{
    if (m_mpBar)
        m_mpBar->setRatio(ratio);
}

void QuickButton::updateFeverBarRatioWhenNotFever(float ratio)
{
    if (!m_feverBar)
        return;
    // Gathering and running fever share one bar, so each of the two update methods sets its own
    // picture before the ratio. No separate mode has to be kept in step.
    m_feverBar->setBarTexture(FEVER_BAR_GATHERING);
    m_feverBar->setRatio(ratio);
}

void QuickButton::updateFeverBarRatioWhenFever(float ratio)
{
    if (!m_feverBar)
        return;
    m_feverBar->setBarTexture(FEVER_BAR_FEVER);
    m_feverBar->setRatio(ratio);
}

void QuickButton::updateExpBar()
{
    if (!isExistMonster()) {
        m_expBar->setVisible(false);
        return;
    }
    m_expBar->setVisible(true);
    m_expBar->setRatio(m_scene->getMonsterExpRatio(m_mobID));
    const int level = m_scene->getMonsterLv(m_mobID);
    m_levelLabel->setString(std::to_string(level));
    // The check sees the kind together with its level, so putting on another totem of a higher
    // level does not count as a level-up.
    if (m_levelUpCheck.isLevelUp(m_mobID, level))
        onLevelUp();
}

void QuickButton::invisibleBarAll()
{
    // The MP and fever bars are null on every button but the hero's.
    for (RatioBarSprite* bar : {m_expBar, m_hpBar, m_mpBar, m_feverBar})
        if (bar)
            bar->setVisible(false);
}

void QuickButton::startNotice(const char* text, int actionTag)
{
    // The previous notice must be stopped before the new one starts, since both use one label. If
    // "Class up" came 7 s after "Level up", the old sequence would reach its Hide at 8 s and take
    // the new text away after one second.
    stopNotices();
    m_noticeLabel->setString(text);
    m_noticeLabel->setVisible(true);
    eng::Action* notice = eng::Sequence::create(eng::Blink::create(NOTICE_BLINK_SECONDS, NOTICE_BLINKS),
                                                eng::DelayTime::create(NOTICE_HOLD_SECONDS), eng::Hide::create());
    // The tag is how stopNotices() and the isRunning methods find this action again.
    notice->setTag(actionTag);
    m_noticeLabel->runAction(notice);
}

void QuickButton::stopNotices()
{
    m_noticeLabel->stopActionByTag(LEVEL_UP_ACTION_TAG);
    m_noticeLabel->stopActionByTag(CLASS_UP_ACTION_TAG);
    // Also removes "Ready", which runs no action. A notice stopped in mid-blink may leave the
    // label in either state, so visibility is set outright here, and each new notice turns it on
    // again.
    m_noticeLabel->setVisible(false);
}

void QuickButton::startActionOfLevelUp() { startNotice("Level up", LEVEL_UP_ACTION_TAG); }

void QuickButton::stopActionOfLevelUp()
{
    // The label is shared, so it may be cleared only while this notice owns it; without the test,
    // a running "Class up" would vanish too.
    if (isRunningActionOfLevelUp())
        stopNotices();
}

bool QuickButton::isRunningActionOfLevelUp() const { return m_noticeLabel->getActionByTag(LEVEL_UP_ACTION_TAG); }

void QuickButton::startActionOfClassUp() { startNotice("Class up", CLASS_UP_ACTION_TAG); }

void QuickButton::stopActionOfClassUp()
{
    if (isRunningActionOfClassUp())
        stopNotices();
}

bool QuickButton::isRunningActionOfClassUp() const { return m_noticeLabel->getActionByTag(CLASS_UP_ACTION_TAG); }

void QuickButton::startActionOfReadyFever()
{
    stopNotices();
    m_noticeLabel->setString("Ready");
    m_noticeLabel->setVisible(true);
}

void QuickButton::stopActionOfReadyFever()
{
    // "Ready" has no action tag, so it is recognised by its text, which must match the one set in
    // startActionOfReadyFever(). Any other notice on the label is left as it is.
    if (m_noticeLabel->getString() == "Ready")
        m_noticeLabel->setVisible(false);
}

bool QuickButton::onTouchBegan(const eng::Vec2& location)
{
    // The bounding box is in the parent's space, so the touch is converted to that space before
    // the test. Returning false leaves the touch unclaimed.
    if (!getParent() || !getBoundingBox().containsPoint(getParent()->convertToNodeSpace(location)))
        return false;
    return press();
}

bool QuickButton::press()
{
    // Checked here and not in onTouchBegan(), so that a press by key obeys the same conditions as
    // a finger.
    if (!isVisible() || !m_scene->isTouchableFrontUI() || !getParent())
        return false;
    setSelected(true);
    switch (m_type) {
    // The leading :: picks the global name; plain Attack inside this class is the QuickButtonID.
    case Attack: m_scene->onButtonClicked(::Attack, 0); break;
    case Fever:
        // "Ready" goes away only when the scene reports that the fever was used; a refused press
        // leaves it standing.
        if (m_scene->useFever())
            stopActionOfReadyFever();
        break;
    case Pickup: m_scene->tryToPickupDropedItem(nullptr); break;
    case MenuButton:
        playButtonSound();
        m_scene->onMenu();
        break;
    case Save:
        playButtonSound();
        m_scene->onSave();
        break;
    case Help:
        playButtonSound();
        m_scene->displayNowWorldName();
        break;
    default: break;
    }
    return true;
}

void QuickButton::release()
{
    // Makes a second release harmless and ignores one whose press was refused. Visibility and the
    // menu are not tested, so a hold that began before the menu opened can still be ended.
    if (!m_selected)
        return;
    setSelected(false);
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
    // A request for 90 s becomes 60 s. The first tick comes after a full second, so 3 counts down
    // 2, 1, 0 and the pet returns after 3 s.
    m_remainingSeconds = std::min(seconds, MAX_RESURRECTION_SECONDS);
    m_countdownLabel->setString(std::to_string(m_remainingSeconds));
    m_countdownLabel->setVisible(true);
    schedule([this](float dt) { scheduleResurrectionPetCallback(dt); }, 1.0f, COUNTDOWN_KEY);
}

void QuickButton::scheduleResurrectionPetCallback(float /*dt*/)
{
    --m_remainingSeconds;
    m_countdownLabel->setString(std::to_string(m_remainingSeconds));
    // The test is <= because a countdown started with 0 reaches -1 on its first tick and must
    // still end.
    if (m_remainingSeconds <= 0)
        onResurrectionPet();
}

void QuickButton::onResurrectionPet()
{
    unschedule(COUNTDOWN_KEY);
    m_countdownLabel->setVisible(false);
    ReserrectPet(getPetUnitByQuickButtonType());
}

// m_remainingSeconds and the shown number are kept, so resuming goes on from them; the second that
// was interrupted starts again in full.
void QuickButton::pauseScheculeResurrectionPet() { unschedule(COUNTDOWN_KEY); }

void QuickButton::resumeScheculeResurrectionPet()
{
    // Without this test, resuming for a living pet would tick from 0 to -1 and bring it back
    // again.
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
    // Runs for an emptied slot too; setHP(0) and setVisible(false) below come after it so that
    // they have the last word.
    m_scene->resurrectUnitAtPosition(unit, hero->getCoordPosition());
    if (isExistMonster()) {
        unit->showAgainAfterDeath();
        return;
    }
    // The slot was emptied while the pet was dead: it stays dead, and its saved HP is a sliver.
    CUserDataManager* userData = m_scene->getUserDataManager();
    if (userData && m_type == Pet1)
        userData->setPet1HpRatio(PET_HP_RATIO_OF_EMPTIED_SLOT);
    else if (userData && m_type == Pet2)
        userData->setPet2HpRatio(PET_HP_RATIO_OF_EMPTIED_SLOT);
    unit->setHP(0);
    unit->setVisible(false);
}
