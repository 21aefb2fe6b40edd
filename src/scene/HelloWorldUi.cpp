#include "scene/HelloWorld.h"

#include "engine/scene/Sprite.h"
#include "hud/QuickButton.h"
#include "units/UnitSprite.h"

// The HUD as the scene drives it: the quick buttons it keeps and the bars and texts it
// refreshes. The bars themselves and most buttons come with the HUD.

namespace {
constexpr float TOTEM_BUTTON_SCALE = 0.8f;

/// A quick button of the front UI, centred on `at` unless another anchor is given.
QuickButton* addButton(ICallToScene* scene, eng::Node* frontUi, QuickButton::QuickButtonID type, const eng::Vec2& at,
                       float scale, const eng::Vec2& anchor = eng::Vec2(0.5f, 0.5f))
{
    QuickButton* button = QuickButton::create(scene, type);
    if (!button)
        return nullptr;
    button->setAnchorPoint(anchor);
    button->setPosition(at);
    button->setScale(scale);
    frontUi->addChild(button);
    return button;
}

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

void HelloWorld::initFrontUI()
{
    m_comboManager.init(this);
    m_comboDisplay.init(this);
    m_multiShotDisplay.init(this);
    const float w = m_winSize.width;
    const float h = m_winSize.height;
    m_pet1Button = addButton(this, m_frontUiNode, QuickButton::Pet1, {w - 25.f, h - 100.f}, TOTEM_BUTTON_SCALE);
    m_pet2Button = addButton(this, m_frontUiNode, QuickButton::Pet2, {w - 25.f, h - 160.f}, TOTEM_BUTTON_SCALE);
    // A countdown saved with the game goes on where it stopped.
    if (m_pet1Button && m_userDataManager.getPet1RemainingSecondToResurrection() > 0)
        m_pet1Button->onDiePet(m_userDataManager.getPet1RemainingSecondToResurrection());
    if (m_pet2Button && m_userDataManager.getPet2RemainingSecondToResurrection() > 0)
        m_pet2Button->onDiePet(m_userDataManager.getPet2RemainingSecondToResurrection());
    m_pickupButton = addButton(this, m_frontUiNode, QuickButton::Pickup, {w - 150.f, 30.f}, 0.9f);
    addButton(this, m_frontUiNode, QuickButton::Save, {w - 10.f, h - 10.f}, TOTEM_BUTTON_SCALE, {1.f, 1.f});
    m_mainAttributeSprite = eng::Sprite::create(attributeIconOf(Fire));
    if (m_mainAttributeSprite) {
        m_mainAttributeSprite->setAnchorPoint(eng::Vec2(0.f, 1.f));
        m_mainAttributeSprite->setPosition(1.f, h - 25.f);
        m_mainAttributeSprite->setScale(0.7f);
        m_mainAttributeSprite->setVisible(false);
        m_frontUiNode->addChild(m_mainAttributeSprite);
    }
    updateButtonsByUserData();
    updateUserMainAttributeInFrontUI();
}

void HelloWorld::updateButtonsByUserData()
{
    const std::pair<QuickButton*, MonsterSlot> pets[] = {{m_pet1Button, MonsterSlotPet1}, {m_pet2Button, MonsterSlotPet2}};
    for (const auto& [button, slot] : pets) {
        if (!button)
            continue;
        button->setMobID(m_userDataManager.getMobIdBySlot(slot));
        // A pet button shows only while its slot holds a totem.
        button->setVisible(button->isExistMonster());
    }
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
    for (UnitSprite* unit : {m_userUnit, m_pet1Unit, m_pet2Unit})
        if (unit)
            unit->updateHpBar();
}

void HelloWorld::displayDamage(UnitSprite* unit, int damage) { m_damageDisplay.display(unit, damage); }

void HelloWorld::displayCombo(int combo) { m_comboDisplay.display(combo); }

void HelloWorld::displayMultiShot(int hits) { m_multiShotDisplay.display(hits); }

void HelloWorld::displayWarpBeCanEnter() { m_worldNameDisplay.displayOpenWarp(); }

void HelloWorld::updateExpBarAll() { updateClassLvAndExp(); }

// The HUD's bars and floating texts, which arrive with the HUD, follow these.
void HelloWorld::updateClassLvAndExp() {}
void HelloWorld::updateHpBarUser() {}
void HelloWorld::updateHpBarPet1() {}
void HelloWorld::updateHpBarPet2() {}
void HelloWorld::updateMpBarUser() {}
void HelloWorld::updateFeverBar() {}
void HelloWorld::onClassUp() {}
