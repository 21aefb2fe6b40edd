/*
 * Gives every effect its sheet and its heartbeat. Creation stores the row, loads the sheet and
 * shows frame 0, but nothing moves until startTicks is called. From then on each tick counts
 * itself, either ends the effect or shows a frame and runs onTick, and finally arms the next tick.
 */
#include "effects/IEffect.h"

#include <algorithm>
#include <set>
#include <string>

#include "effects/CEffectDataManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/TextureCache.h"

bool IEffect::initOptions(const TEffectData* data, int ownerTag)
{
    if (!data) {
        eng::Log::error("IEffect::initOptions: no catalog row for the effect of unit " +
                        std::to_string(ownerTag));
        return false;
    }
    m_data = data;
    m_ownerTag = ownerTag;
    m_tickCount = 0;
    return true;
}

bool IEffect::initWithRow(const TEffectData* data, int ownerTag)
{
    // The row has to be stored and the count zeroed first, because getTextureRectByNowTick reads
    // both.
    if (!initOptions(data, ownerTag))
        return false;
    eng::Texture2D* sheet = loadSheet(data->image, *data);
    if (!sheet || !initWithTexture(sheet, getTextureRectByNowTick())) {
        // Every spawn of a row with a missing sheet would say the same; once is enough.
        static std::set<std::string> reported;
        // The insert succeeds only for a path not seen before, so the log is keyed by sheet, not
        // by effect.
        if (reported.insert(data->image).second)
            eng::Log::error(std::string("effect ") + CEffectDataManager::getEffectName(data->id) +
                            ": cannot load its sheet '" + data->image + "'; it is not spawned");
        return false;
    }
    return true;
}

eng::Texture2D* IEffect::loadSheet(const std::string& path, const TEffectData& layout)
{
    const int columns = std::max(1, layout.columns);
    // Rounds up so that a partly filled last row counts: 6 frames in 4 columns give (6 + 3) / 4 =
    // 2 rows.
    const int rows = (std::max(1, layout.frames) + columns - 1) / columns;
    return eng::TextureCache::getInstance().addSheet(path, {layout.frameSize, layout.frameSize}, columns,
                                                     rows);
}

int IEffect::getLife() const { return m_data ? m_data->life : 0; }

void IEffect::startTicks()
{
    if (!m_data)
        return;
    // A one-shot wait: repetition comes from tickCallback arming it again, so a subclass can
    // replace the wait by overriding scheduleNextTick.
    runAction(eng::Sequence::create(eng::DelayTime::create(m_data->interval),
                                    eng::CallFunc::create([this] { tickCallback(); })));
}

void IEffect::tickCallback()
{
    if (!nextTick())
        return;
    onTick();
    // The tick's action may have ended the effect (an arrow at a wall, its bearer gone).
    if (getParent())
        scheduleNextTick();
}

void IEffect::scheduleNextTick() { startTicks(); }

bool IEffect::nextTick()
{
    ++m_tickCount;
    const int life = getLife();
    // The tick that reaches the life ends the effect before onTick: a life of 4 acts on ticks 1 to
    // 3 and leaves on the fourth.
    if (life != 0 && m_tickCount >= life) {
        endEffect();
        return false;
    }
    setTextureRect(getTextureRectByNowTick());
    return true;
}

eng::Rect IEffect::getTextureRectByNowTick() const
{
    if (!m_data)
        return {};
    const int frames = std::max(1, m_data->frames);
    const int columns = std::max(1, m_data->columns);
    // With 6 frames in 4 columns, tick 11 wraps to frame 5, which is column 1 of row 1.
    const int frame = m_tickCount >= frames ? m_tickCount % frames : m_tickCount;
    const float size = m_data->frameSize;
    return {static_cast<float>(frame % columns) * size, static_cast<float>(frame / columns) * size, size, size};
}

void IEffect::endEffect() { removeFromParent(true); }

ICallToScene* IEffect::getScene() { return CEffectDataManager::getSceneNode(); }
