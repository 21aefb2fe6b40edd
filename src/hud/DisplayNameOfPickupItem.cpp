/*
 * Keeps one box on the world node and reuses it for each pickup, so a new name replaces the old
 * one at once. init() must succeed first; onPickup() then takes the name and place from the item
 * and keeps no pointer to it.
 */
#include "hud/DisplayNameOfPickupItem.h"

#include "catalogs/CItemManager.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/Sequence.h"
#include "hud/DropedItemSprite.h"
#include "menus/LabelWithBackLayer.h"
#include "scene/ICallToScene.h"

namespace {
constexpr int OVER_EVERY_UNIT = 20004;
constexpr float SHOWN_SECONDS = 2.0f;
constexpr float FADE_SECONDS = 3.0f;
} // namespace

void DisplayNameOfPickupItem::init(ICallToScene* scene)
{
    m_box = LabelWithBackLayer::create(eng::Color4B{166, 166, 166, 255});
    eng::Node* world = scene ? scene->getWorldNode() : nullptr;
    if (!m_box || !world) {
        // A null box marks an init() that did not succeed, and onPickup() tests for it.
        m_box = nullptr;
        return;
    }
    m_box->setPosition(0.f, 0.f);
    m_box->setString(" ");
    m_box->setVisible(false);
    world->addChild(m_box, OVER_EVERY_UNIT);
}

void DisplayNameOfPickupItem::onPickup(const DropedItemSprite* item)
{
    if (!m_box || !item)
        return;
    // The previous sequence must stop first, or its fade and final hide would take the new name
    // away early.
    m_box->stopAllActions();
    const TsdItemData& record = item->getSdItemData();
    m_box->setString(CItemManager::getNameWithVar(&record));
    m_box->setPosition(item->getPosition());
    m_box->setVisible(true);
    m_box->setOpacity(255);
    m_box->runAction(eng::Sequence::create(eng::DelayTime::create(SHOWN_SECONDS), eng::FadeOut::create(FADE_SECONDS),
                                           eng::Hide::create()));
}
