#include "effects/FlooringNode.h"

#include <algorithm>

#include "effects/CEffectDataManager.h"
#include "effects/EffectRules.h"
#include "engine/actions/FadeIn.h"
#include "scene/ICallToScene.h"

namespace {
constexpr int BLAZE_TICK = 7;
constexpr int MIN_LIFE = BLAZE_TICK + 1;
constexpr uint8_t START_OPACITY = 20;
constexpr float FADE_IN_SECONDS = 5.f;
} // namespace

FlooringNode* FlooringNode::create(const TEffectData* data, int ownerTag, UnitTeam team, const TStat& stat)
{
    FlooringNode* tile = createWithRow<FlooringNode>(data, ownerTag);
    if (!tile)
        return nullptr;
    tile->setTeam(team);
    tile->setDamage(stat);
    tile->setOpacity(START_OPACITY);
    tile->runAction(eng::FadeIn::create(FADE_IN_SECONDS));
    return tile;
}

void FlooringNode::setDamage(const TStat& stat) { setDamage(damageFromStat(stat, getAttribute(), 5.f, 3.f)); }

eng::Rect FlooringNode::getAttackRect(Direction /*ignored*/) { return squareOfTiles(getPosition(), 1); }

// The plain tile's row lives 4 ticks, yet its field costs MP and its sheet has 8 frames: it is
// meant to blaze like the others.
int FlooringNode::getLife() const { return std::max(MIN_LIFE, IEffect::getLife()); }

void FlooringNode::onTick()
{
    if (m_tickCount != BLAZE_TICK)
        return;
    // The blaze picture is the fire blaze row's sheet, so it is held to that row's four frames
    // (the plain tile's eight-frame rule points past them on this tick).
    const TEffectData* blaze = CEffectDataManager::getEffectData(FloorBlazeFire);
    if (eng::Texture2D* sheet = blaze ? loadSheet(blaze->image, *blaze) : nullptr)
        setTexture(sheet);
    setTextureRect(getTextureRectByNowTick());
    if (ICallToScene* scene = getScene())
        scene->onAttack(this, Explosion, true);
}
