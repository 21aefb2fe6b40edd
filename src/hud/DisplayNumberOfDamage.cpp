/*
 * Lends labels from a pool to the units that are hit and takes them back once they have risen.
 * init must come first, since the pool node it makes is what the other methods check for. A label
 * moves from the pool node to the unit in display, and its own action sequence ends by calling
 * addLabel, which returns it.
 */
#include "hud/DisplayNumberOfDamage.h"

#include <algorithm>
#include <string>

#include "core/AppConstants.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "scene/ICallToScene.h"
#include "units/UnitSprite.h"

namespace {
constexpr float FONT_SIZE = 14.f;
constexpr eng::Color4B USER_TEAM_HURT_COLOR{255, 0, 0, 255};
constexpr eng::Color4B OTHER_HURT_COLOR{255, 255, 255, 255};
constexpr int DEPTH_ON_UNIT = 1;
constexpr float RISE_SECONDS = 0.7f;
constexpr float RISE_HEIGHT = 32.f;
constexpr float RISE_EASE_RATE = 1.f;
} // namespace

void DisplayNumberOfDamage::init(ICallToScene* scene)
{
    if (!scene) {
        eng::Log::warning("DisplayNumberOfDamage::init: no scene, damage numbers will not show");
        return;
    }
    m_poolNode = eng::Node::create();
    m_poolNode->setPosition(0.f, 0.f);
    // Hiding the parent hides every idle label, so the labels themselves need no visibility switch
    // when they come and go.
    m_poolNode->setVisible(false);
    scene->addChild(m_poolNode.get());
    for (int i = 0; i < INITIAL_LABELS; ++i)
        createAndAddLabel();
}

void DisplayNumberOfDamage::createAndAddLabel()
{
    if (!m_poolNode)
        return;
    eng::Label* label = eng::Label::createWithTTF(" ", FONT_BOLD, FONT_SIZE);
    label->setTextColor(OTHER_HURT_COLOR);
    label->setOutlined(true);
    label->setPosition(0.f, 0.f);
    m_poolNode->addChild(label);
    m_pool.emplace_back(label);
}

void DisplayNumberOfDamage::display(UnitSprite* unit, int value)
{
    if (!unit || !m_poolNode) {
        eng::Log::warning("DisplayNumberOfDamage::display: needs a unit and init() first; " +
                          std::to_string(value) + " not shown");
        return;
    }
    // More hits at once than idle labels simply add a label, which joins the pool when it returns.
    if (m_pool.empty())
        createAndAddLabel();
    // Once out of the pool the pool node is its only owner: hold it while it changes parents.
    const eng::RefPtr<eng::Label> label = m_pool.back();
    m_pool.pop_back();

    // A reused label still has the colour of its last hit, so the colour is set every time.
    label->setTextColor(unit->getTeam() == UserTeam ? USER_TEAM_HURT_COLOR : OTHER_HURT_COLOR);
    label->setString(std::to_string(value));
    const eng::Size& size = unit->getContentSize();
    // Centred at two thirds of the unit's height, in the unit's own coordinates: a 48-pixel-high
    // unit gets its number at y 32, and the number moves along with the unit.
    label->setPosition(size.width * 0.5f, size.height / 3.f + size.height / 3.f);
    label->removeFromParent(false);
    unit->addChild(label.get(), DEPTH_ON_UNIT);

    // The action holds a plain pointer, since a counted one would make the label and its own
    // action keep each other alive. It also captures this object, which must outlive the labels in
    // flight.
    eng::Label* flying = label.get();
    label->runAction(eng::Sequence::create(
        eng::EaseOut::create(eng::MoveBy::create(RISE_SECONDS, eng::Vec2(0.f, RISE_HEIGHT)), RISE_EASE_RATE),
        eng::CallFunc::create([this, flying] { addLabel(flying); })));
}

void DisplayNumberOfDamage::addLabel(eng::Label* label)
{
    if (!label || !m_poolNode)
        return;
    // In flight the unit may hold the only reference, so this one keeps the label alive between
    // its two parents.
    const eng::RefPtr<eng::Label> keep(label);
    // Not cleaned up: this runs from the label's own rising action, which ends by itself.
    label->removeFromParent(false);
    m_poolNode->addChild(label);
    // A label listed twice could be lent to two hits at once, so one already idle is not added
    // again.
    const bool alreadyIdle = std::any_of(m_pool.begin(), m_pool.end(),
                                         [label](const eng::RefPtr<eng::Label>& idle) { return idle.get() == label; });
    if (!alreadyIdle)
        m_pool.push_back(keep);
}
