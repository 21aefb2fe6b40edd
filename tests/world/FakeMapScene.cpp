/*
 * Builds the small node tree that map manager tests run on: a world node with the hero in it, to
 * which wild units and NPCs are added and told apart by tag. init() comes first, because it
 * creates the node and hero that placing, adding, counting and clearing rely on.
 */
#include "FakeMapScene.h"

#include "core/UnitTags.h"
#include "world/CTmxManager.h"

bool FakeMapScene::init()
{
    if (!QuietScene::init())
        return false;
    worldNode = eng::Node::create();
    addChild(worldNode);
    hero = UnitSprite::create(this);
    worldNode->addChild(hero, 0, USER_TAG);
    return true;
}

void FakeMapScene::placeHero(const eng::Vec2& position)
{
    hero->setPosition(position);
    hero->setCoordPositionAndAutoSetZOrder(position);
}

UnitSprite* FakeMapScene::addWildUnit(const eng::Vec2& position)
{
    UnitSprite* unit = UnitSprite::create(this);
    unit->getStatManager().addStat(CStatManager::BASIC_STAT_TAG, TStat());
    unit->setHPtoMax();
    unit->setCoordPositionAndAutoSetZOrder(position);
    unit->setPosition(position);
    // The tag is taken from the list size before the push_back below: the first unit gets
    // FIRST_AUTO_REMOVABLE_TAG + 0, the second + 1.
    worldNode->addChild(unit, 0, FIRST_AUTO_REMOVABLE_TAG + int(wildUnits.size()));
    wildUnits.push_back(unit);
    return unit;
}

size_t FakeMapScene::chunksInWorldNode() const
{
    size_t count = 0;
    for (eng::Node* child : worldNode->getChildren())
        count += child->getTag() == CTmxManager::CHUNK_TAG ? 1 : 0;
    return count;
}

void FakeMapScene::setUnitPositionAtEmpty(UnitSprite* unit, eng::Vec2& point)
{
    if (!unit)
        return;
    unit->placeAt(point);
}

UnitSprite* FakeMapScene::addNpc(const TNpcObject* npc)
{
    UnitSprite* unit = UnitSprite::create(this);
    unit->setCoordPositionAndAutoSetZOrder(npc->position);
    unit->setPosition(npc->position);
    worldNode->addChild(unit, 0, NPC_TAG);
    return unit;
}

void FakeMapScene::clearNpc()
{
    ++npcClears;
    // NPCs share one tag and getChildByTag gives one match at a time, so the loop runs until none
    // is left.
    while (eng::Node* npc = worldNode->getChildByTag(NPC_TAG))
        npc->removeFromParent(true);
}
