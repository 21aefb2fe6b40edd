/*
 * Builds the front UI once and afterwards pushes values from the hero, the pets and the user data
 * into it. initFrontUI creates the controls, keeps pointers to those needed later and ends by
 * running the update methods, which other parts of the scene call again whenever a value changes.
 * A control or unit may be null, so the updates test their pointers and skip what is absent.
 * Nothing is polled here: a bar shows a new value only after its update method has been called.
 */
#include "scene/HelloWorld.h"

#include "core/AppConstants.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "hud/Joystick.h"
#include "hud/QuickButton.h"
#include "hud/RatioBarSprite.h"
#include "units/UnitSprite.h"

// The HUD as the scene drives it: the controls it keeps and the bars and texts it refreshes.

namespace {
const eng::Vec2 CENTRED(0.5f, 0.5f);
// With this anchor a node hangs to the right of and below its point, which suits positions
// measured from the top edge.
const eng::Vec2 TOP_LEFT(0.f, 1.f);

/// A node of the front UI whose anchor sits on `at`.
template <class TNode>
TNode* place(eng::Node* frontUi, TNode* node, const eng::Vec2& at, const eng::Vec2& anchor = CENTRED)
{
    // A control that could not be created is passed through as null, so the calls in initFrontUI
    // need no checks of their own.
    if (!node)
        return nullptr;
    node->setAnchorPoint(anchor);
    node->setPosition(at);
    frontUi->addChild(node);
    return node;
}

void showHpRatioOn(QuickButton* button, const UnitSprite* unit)
{
    // Either side may be missing, for instance a pet button whose pet is not on the map.
    if (button && unit)
        button->updateHpBar(unit->getHpRatio());
}

// Attributes without a picture of their own get the strength icon; Wind uses the wood picture.
const char* attributeIconOf(Attribute attribute)
{
    switch (attribute) {
    case Fire: return "Images/fireOfStat.png";
    case Water: return "Images/waterOfStat.png";
    case Wind: return "Images/woodOfStat.png";
    default: return "Images/strengthOfStat.png";
    }
}
} // namespace

void HelloWorld::initCombo()
{
    m_comboManager.init(this);
    m_comboDisplay.init(this);
}

void HelloWorld::initFrontUI()
{
    initCombo();
    m_multiShotDisplay.init(this);
    // Positions are offsets from the edges, so the layout follows the window size. In a 480 x 320
    // window the attack button sits at (410, 45).
    const float w = m_winSize.width;
    const float h = m_winSize.height;
    eng::Node* ui = m_frontUiNode;
    auto button = [this](QuickButton::QuickButtonID type) { return QuickButton::create(this, type); };

    m_joystick = place(ui, Joystick::create(this), {90.f, 70.f});
    m_attackButton = place(ui, button(QuickButton::Attack), {w - 70.f, 45.f});
    m_feverButton = place(ui, button(QuickButton::Fever), {w - 35.f, 120.f});
    m_sub1SkillButton = place(ui, button(QuickButton::Sub1Skill), {25.f, h - 100.f});
    m_sub2SkillButton = place(ui, button(QuickButton::Sub2Skill), {25.f, h - 155.f});
    m_pet1Button = place(ui, button(QuickButton::Pet1), {w - 25.f, h - 100.f});
    m_pet2Button = place(ui, button(QuickButton::Pet2), {w - 25.f, h - 160.f});
    // A countdown saved with the game goes on where it stopped.
    if (m_pet1Button && m_userDataManager.getPet1RemainingSecondToResurrection() > 0)
        m_pet1Button->onDiePet(m_userDataManager.getPet1RemainingSecondToResurrection());
    if (m_pet2Button && m_userDataManager.getPet2RemainingSecondToResurrection() > 0)
        m_pet2Button->onDiePet(m_userDataManager.getPet2RemainingSecondToResurrection());
    place(ui, eng::Sprite::create("Images/UiUserDataBg.png"), {0.f, h}, TOP_LEFT);
    m_heroButton = place(ui, button(QuickButton::Hero), {35.f, h - 45.f});
    m_classExpBar = place(ui, RatioBarSprite::create("Images/ClassExpBarBg.png", "Images/ClassExpBarAmount.png", ""),
                          {40.f, h - 18.f}, eng::Vec2(0.f, 0.f));
    // The "10" is a placeholder; updateClassLvAndExp replaces it through updateBarAll below.
    m_classLvLabel = eng::Label::createWithTTF("10", FONT_REGULAR, 10.f);
    if (m_classLvLabel) {
        m_classLvLabel->setTextColor(eng::Color4B{0, 0, 0, 255});
        m_classLvLabel->setOutlined(true);
    }
    place(ui, m_classLvLabel, {50.f, h - 2.f}, TOP_LEFT);
    m_pickupButton = place(ui, button(QuickButton::Pickup), {w - 150.f, 30.f});
    m_menuButton = place(ui, button(QuickButton::MenuButton), {0.f, h}, TOP_LEFT);
    m_saveButton = place(ui, button(QuickButton::Save), {w - 10.f, h - 10.f}, eng::Vec2(1.f, 1.f));
    // No pointer is kept for the help button, as nothing here updates it later.
    place(ui, button(QuickButton::Help), {w - 130.f, h - 10.f}, TOP_LEFT);
    m_mainAttributeSprite = place(ui, eng::Sprite::create(attributeIconOf(Fire)), {1.f, h - 25.f}, TOP_LEFT);
    if (m_mainAttributeSprite) {
        m_mainAttributeSprite->setScale(0.7f);
        // Stays hidden until updateUserMainAttributeInFrontUI knows the hero's attribute, so the
        // fire icon is not shown by mistake.
        m_mainAttributeSprite->setVisible(false);
    }
    // These come last because they write to the controls made above; run earlier, they would find
    // null pointers and skip them.
    updateButtonsByUserData();
    updateBarAll();
    updateUserMainAttributeInFrontUI();
}

void HelloWorld::updateButtonsByUserData()
{
    // The table copies the pointers at the time of the call. The hero and pet buttons show the
    // monster in their slot, while the two sub slots below show that monster's skill.
    const std::pair<QuickButton*, MonsterSlot> wearers[] = {
        {m_heroButton, MonsterSlotMain}, {m_pet1Button, MonsterSlotPet1}, {m_pet2Button, MonsterSlotPet2}};
    for (const auto& [button, slot] : wearers)
        if (button)
            button->setPet(m_userDataManager.getMobIdBySlot(slot));
    const std::pair<QuickButton*, MonsterSlot> skills[] = {{m_sub1SkillButton, MonsterSlotSub1},
                                                           {m_sub2SkillButton, MonsterSlotSub2}};
    for (const auto& [button, slot] : skills)
        if (button)
            button->setSkill(m_userDataManager.getMobIdBySlot(slot));
}

void HelloWorld::updateUserMainAttributeInFrontUI()
{
    if (!m_mainAttributeSprite || !m_userUnit)
        return;
    m_mainAttributeSprite->setTexture(attributeIconOf(m_userUnit->getAttribute()));
    m_mainAttributeSprite->setVisible(true);
}

void HelloWorld::updateHpBarAll()
{
    // These are the bars the units carry themselves. The HP on the HUD buttons is refreshed
    // separately by updateHpBarUser, updateHpBarPet1 and updateHpBarPet2.
    for (UnitSprite* unit : {m_userUnit, m_pet1Unit, m_pet2Unit})
        if (unit)
            unit->updateHpBar();
}

void HelloWorld::displayDamage(UnitSprite* unit, int damage) { m_damageDisplay.display(unit, damage); }

void HelloWorld::displayCombo(int combo) { m_comboDisplay.display(combo); }

void HelloWorld::displayMultiShot(int hits) { m_multiShotDisplay.display(hits); }

void HelloWorld::displayWarpBeCanEnter() { m_worldNameDisplay.displayOpenWarp(); }

void HelloWorld::updateExpBarAll()
{
    // The class level and its bar come from the user data, while the buttons in the list below
    // refresh their own experience bars.
    updateClassLvAndExp();
    for (QuickButton* button : {m_sub1SkillButton, m_sub2SkillButton, m_pet1Button, m_pet2Button, m_heroButton})
        if (button)
            button->updateExpBar();
}

void HelloWorld::updateBarAll()
{
    updateExpBarAll();
    updateHpBarAll();
    updateMpBarUser();
}

void HelloWorld::updateClassLvAndExp()
{
    if (m_classLvLabel)
        m_classLvLabel->setString(std::to_string(m_userDataManager.getClassLv()));
    if (m_classExpBar)
        m_classExpBar->setRatio(m_userDataManager.getClassExpRatio());
}

void HelloWorld::updateHpBarUser() { showHpRatioOn(m_heroButton, m_userUnit); }

void HelloWorld::updateHpBarPet1() { showHpRatioOn(m_pet1Button, m_pet1Unit); }

void HelloWorld::updateHpBarPet2() { showHpRatioOn(m_pet2Button, m_pet2Unit); }

void HelloWorld::updateMpBarUser()
{
    if (m_heroButton && m_userUnit)
        m_heroButton->updateMpBar(m_userUnit->getMpRatio());
}

// The bar has two meanings: during fever it shows the time left, otherwise how far the counted
// attacks have come towards the next fever. executeAttackTick calls this after each blow of the
// hero.
void HelloWorld::updateFeverBar()
{
    if (!m_heroButton || !m_userUnit)
        return;
    if (m_userUnit->isFever()) {
        m_heroButton->updateFeverBarRatioWhenFever(m_userUnit->getRemainTimeRatio());
        return;
    }
    m_heroButton->updateFeverBarRatioWhenNotFever(m_userUnit->getAttackCountRatioToFever());
    // Reached only outside fever, so the ready animation does not start while one is running.
    if (m_userUnit->isReadyFever() && m_feverButton)
        m_feverButton->startActionOfReadyFever();
}

// Starts the animation alone; the new level and ratio are drawn by updateClassLvAndExp.
void HelloWorld::onClassUp()
{
    if (m_heroButton)
        m_heroButton->startActionOfClassUp();
}
