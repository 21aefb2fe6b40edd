#include "scene/HelloWorld.h"

#include "hud/QuickButton.h"
#include "units/UnitSprite.h"

// The HUD as the scene drives it: the quick buttons it keeps and the bars and texts it
// refreshes. The bars themselves and most buttons come with the HUD.

namespace {
const eng::Vec2 PET1_BUTTON_AT(615.f, 260.f);
const eng::Vec2 PET2_BUTTON_AT(615.f, 200.f);
constexpr float TOTEM_BUTTON_SCALE = 0.8f;

QuickButton* addPetButton(ICallToScene* scene, eng::Node* frontUi, QuickButton::QuickButtonID type,
                          const eng::Vec2& at)
{
    QuickButton* button = QuickButton::create(scene, type);
    if (!button)
        return nullptr;
    button->setPosition(at);
    button->setScale(TOTEM_BUTTON_SCALE);
    // A pet button shows only while its slot holds a totem.
    button->setVisible(button->isExistMonster());
    frontUi->addChild(button);
    return button;
}
} // namespace

void HelloWorld::initFrontUI()
{
    m_pet1Button = addPetButton(this, m_frontUiNode, QuickButton::Pet1, PET1_BUTTON_AT);
    m_pet2Button = addPetButton(this, m_frontUiNode, QuickButton::Pet2, PET2_BUTTON_AT);
    m_comboManager.init(this);
    m_comboDisplay.init(this);
    m_multiShotDisplay.init(this);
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
