/*
 * Turns the warp points of map chunks into animated sprites under the scene's world node, and
 * finds them again by point, rectangle or ID. Each entry pairs a retained sprite with its record,
 * and the sprite's user data is a bare pointer to that record, so the link is cut before the
 * record is destroyed. The scene has to be set before chunks are added. A new entry is stored
 * first and then passes through the same open-or-close step that later changes use, which picks
 * its sheet and starts its animation.
 */
#include "world/CWarpObjects.h"

#include <algorithm>

#include "core/ZOrder.h"
#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "scene/ICallToScene.h"
#include "world/TmxObjectReader.h"

namespace {
constexpr float FRAME = 64.f;
constexpr float SECONDS_PER_FRAME = 0.3f;
const eng::Rect FIRST_FRAME(0.f, FRAME, FRAME, FRAME);
} // namespace

CWarpObjects::~CWarpObjects()
{
    // The scene is going away with its world node; only the records' links are ours to undo.
    for (Warp& warp : m_warps)
        warp.sprite->setUserData(nullptr);
}

void CWarpObjects::addFromTMap(const eng::TmxMapNode* chunk)
{
    if (!chunk || !m_scene)
        return;
    for (const eng::TmxObject* object :
         TmxObjectReader::getNumberedObjects(*chunk, TmxObjectReader::WARP_PREFIX)) {
        const eng::Vec2 position = chunk->getPosition() + eng::Vec2(object->x, object->y);
        // The match is exact, which works because a reloaded chunk at the same place yields the
        // same sum. It also drops a second object at the same point within one chunk.
        if (getWarpObjectByPosition(position))
            continue;
        eng::Sprite* sprite = eng::Sprite::create(WARP_SHEET, FIRST_FRAME);
        if (!sprite) {
            // Without its picture (the cache has said so) the warp still works, unseen.
            sprite = eng::Sprite::create();
            sprite->setTextureRect(FIRST_FRAME);
        }
        sprite->setPosition(position);
        m_scene->getWorldNode()->addChild(sprite, ZORDER_BY_POSITION_Y(position.y));

        // The record lives on the heap, so the pointer kept in the sprite stays valid when m_warps
        // grows and moves its entries.
        auto record = std::make_unique<TWarpObject>(TmxObjectReader::readWarp(*chunk, *object));
        sprite->setUserData(record.get());
        // Read before the push, since the move leaves `record` empty.
        const bool enterable = record->isEnterable;
        m_warps.push_back({eng::RefPtr<eng::Sprite>(sprite), std::move(record)});
        // Has to follow the push: the call looks the sprite up in m_warps and would return without
        // starting an animation.
        setEnterableOfWarpSprite(sprite, enterable);
    }
}

void CWarpObjects::clear()
{
    for (Warp& warp : m_warps) {
        // Another holder may keep the sprite alive after this, so it must not go on pointing at a
        // record about to be freed.
        warp.sprite->setUserData(nullptr);
        warp.sprite->removeFromParent(true);
    }
    m_warps.clear();
}

eng::Sprite* CWarpObjects::getWarpByPosition(const eng::Vec2& position) const
{
    for (const Warp& warp : m_warps) {
        if (warp.sprite->getPosition() == position)
            return warp.sprite.get();
    }
    return nullptr;
}

TWarpObject* CWarpObjects::getWarpObjectByPosition(const eng::Vec2& position) const
{
    eng::Sprite* sprite = getWarpByPosition(position);
    return sprite ? static_cast<TWarpObject*>(sprite->getUserData()) : nullptr;
}

TWarpObject* CWarpObjects::getWarpObjectByRect(const eng::Rect& rect) const
{
    for (const Warp& warp : m_warps) {
        // Unlike the other lookups, this one passes over hidden warps.
        if (warp.sprite->isVisible() && rect.containsPoint(warp.sprite->getPosition()))
            return warp.record.get();
    }
    return nullptr;
}

eng::Sprite* CWarpObjects::getWarpByIdx(int warpID) const
{
    for (const Warp& warp : m_warps) {
        if (warp.record->warpID == warpID)
            return warp.sprite.get();
    }
    return nullptr;
}

void CWarpObjects::setEnterableOfWarpSprite(eng::Sprite* sprite, bool enterable)
{
    const auto it = std::find_if(m_warps.begin(), m_warps.end(),
                                 [&](const Warp& warp) { return warp.sprite.get() == sprite; });
    if (it == m_warps.end())
        return;
    TWarpObject& record = *it->record;
    // The running loop never ends by itself; left in place, it would compete with the new one over
    // the sprite's frame.
    sprite->stopAllActions();
    record.isEnterable = enterable;
    // The act type is tested first, so a closed act warp still shows ACT_WARP_SHEET, while a
    // closed warp of type 0 gets CLOSED_WARP_SHEET.
    const char* sheet = record.type == TWarpObject::ACT_WARP ? ACT_WARP_SHEET
                        : enterable                          ? WARP_SHEET
                                                             : CLOSED_WARP_SHEET;
    sprite->setTexture(sheet); // a missing sheet keeps the old picture; the cache has said so
    // Four 64-pixel cells of a two by two sheet, the row at y 64 before the row at y 0; at 0.3
    // seconds each, one round takes 1.2 seconds.
    const std::vector<eng::Rect> frames = {
        FIRST_FRAME, {FRAME, FRAME, FRAME, FRAME}, {0.f, 0.f, FRAME, FRAME}, {FRAME, 0.f, FRAME, FRAME}};
    sprite->runAction(
        eng::RepeatForever::create(eng::Animate::create(eng::Animation::create(frames, SECONDS_PER_FRAME))));
}

std::vector<eng::Sprite*> CWarpObjects::getWarpSprites() const
{
    std::vector<eng::Sprite*> sprites;
    for (const Warp& warp : m_warps)
        sprites.push_back(warp.sprite.get());
    return sprites;
}
