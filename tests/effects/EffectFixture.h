#pragma once
#include <string>
#include <vector>

#include "effects/CEffectDataManager.h"
#include "effects/IEffect.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/TextureCache.h"
#include "support/UnitFixture.h"

/// The unit fixture on the real generated art, with the effect catalog reporting to the fake
/// scene.
class EffectFixture : public UnitFixture {
protected:
    void SetUp() override
    {
        UnitFixture::SetUp();
        m_previousRoot = eng::FileUtils::getAssetRoot();
        eng::FileUtils::setAssetRoot(TB_TEST_ASSETS);
        eng::TextureCache::getInstance().removeAllTextures();
        CEffectDataManager::init(scene);
    }
    void TearDown() override
    {
        CEffectDataManager::init(nullptr);
        eng::FileUtils::setAssetRoot(m_previousRoot);
        eng::TextureCache::getInstance().removeAllTextures();
        UnitFixture::TearDown();
    }

    UnitSprite* monster(const eng::Vec2& at, const TStat& stat = TStat())
    {
        return makeAlive(scene->units.addUnit_autoRemovable(at, MonsterTeam, Ground1x1), stat);
    }
    /// The hero, facing east.
    UnitSprite* hero(const eng::Vec2& at, const TStat& stat = TStat())
    {
        UnitSprite* unit = makeAlive(scene->units.addUnit_fixed(USER_TAG, USER_FAMILY_TAG, at, UserTeam, Ground1x1), stat);
        unit->setSkinData(CSkinManager::getSkinData(SkinUser));
        unit->setDirection(East);
        return unit;
    }
    /// The effects of row `id` among the children of `parent` (the world node by default).
    std::vector<IEffect*> effects(EffectID id, const eng::Node* parent = nullptr) const
    {
        std::vector<IEffect*> found;
        for (eng::Node* child : (parent ? parent : scene->getWorldNode())->getChildren()) {
            if (child->getTag() == CEffectDataManager::EffectTag(id))
                found.push_back(dynamic_cast<IEffect*>(child));
        }
        return found;
    }
    /// Frames of 1/60 s in `ticks` ticks of the row.
    static int framesOf(EffectID id, int ticks)
    {
        return static_cast<int>(CEffectDataManager::getEffectData(id)->interval * 60.f + 0.5f) * ticks;
    }
    /// Damages shown over the unit with the tag so far.
    std::vector<int> damagesShownOn(int tag) const
    {
        std::vector<int> shown;
        for (const auto& [unitTag, damage] : scene->displayedDamages) {
            if (unitTag == tag)
                shown.push_back(damage);
        }
        return shown;
    }

private:
    std::string m_previousRoot;
};
