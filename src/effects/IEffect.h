#pragma once
#include "effects/ITickUpdatable.h"
#include "effects/TEffectData.h"
#include "engine/scene/Sprite.h"

class ICallToScene;

/// Base of every effect on the map: a sprite tagged 1000 + its EffectID, attached to a unit
/// or to the world node. It ticks once per row interval until the row's life is over, then
/// leaves the scene graph. Its bearer sums the delay changes and asks for invincibility
/// through the virtual queries below. Does not own its catalog row.
class IEffect : public eng::Sprite, public ITickUpdatable {
public:
    /// Stores the row and the unit tag of the spawner; false without a row.
    virtual bool initOptions(const TEffectData* data, int ownerTag);
    /// One effect tick: counts it, ends the effect when its life is over, otherwise shows the
    /// tick's frame, acts and waits for the next one.
    virtual void tickCallback();
    /// Seconds added to the bearer's attack delay while attached.
    virtual float getAttackDelay() { return 0.f; }
    /// Seconds added to the bearer's move delay while attached.
    virtual float getMoveDelay() { return 0.f; }
    /// While attached, the bearer takes no hits.
    virtual bool isInvincibility() { return false; }

    bool updateTick(float /*dt*/) override { return true; }

    /// Starts the tick timer: the first tick comes one interval from now. The spawner calls
    /// it once the effect is placed.
    void startTicks();
    /// The frame of the current tick: the tick count, cycled over the row's frames, read
    /// left to right and top to bottom in the sheet.
    [[nodiscard]] eng::Rect getTextureRectByNowTick() const;

    [[nodiscard]] const TEffectData* getEffectData() const { return m_data; }
    [[nodiscard]] int getOwnerTag() const { return m_ownerTag; }
    /// Ticks the effect lives; 0 never ends.
    [[nodiscard]] virtual int getLife() const;

protected:
    /// Allocates T with its row's sheet and the frame of tick 0, autoreleased; null (logged)
    /// without a row or when the sheet cannot be loaded.
    template <class T>
    static T* createWithRow(const TEffectData* data, int ownerTag)
    {
        auto* effect = new T();
        if (!effect->initWithRow(data, ownerTag)) {
            delete effect;
            return nullptr;
        }
        effect->autorelease();
        return effect;
    }

    /// The picture at `path` as a sheet of the frames of `layout` (a catalog row), or the
    /// placeholder for one too small to hold them; null when it cannot be loaded.
    [[nodiscard]] static eng::Texture2D* loadSheet(const std::string& path, const TEffectData& layout);
    /// What the class does on the tick just counted; the tick count is already advanced.
    virtual void onTick() {}
    /// Waits one interval, then ticks again; the arrow glides a tile instead.
    virtual void scheduleNextTick();
    /// Leaves the scene graph with clean-up; no tick follows.
    void endEffect();
    /// The scene effects report to, or null before the catalog was given one.
    [[nodiscard]] static ICallToScene* getScene();

    const TEffectData* m_data = nullptr;
    int m_tickCount = 0;
    int m_ownerTag = 0;

private:
    bool initWithRow(const TEffectData* data, int ownerTag);
    /// Counts the tick; false when the life is over and the effect has gone.
    bool nextTick();
};
