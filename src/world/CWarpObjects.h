#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/tmx/TmxMapNode.h"
#include "world/TWarpObject.h"

class ICallToScene;

/// The warps of the current world: one animated sprite per warp in the world node, in reading
/// order, each carrying its record as user data. Warps stay when their chunk is unloaded and go
/// only with `clear` (a change of world). Owns the records and keeps its sprites retained; the
/// world node draws them. Does not own the scene.
class CWarpObjects {
public:
    static constexpr const char* WARP_SHEET = "Images/effects/WarpAnimation.png";
    static constexpr const char* CLOSED_WARP_SHEET = "Images/effects/WarpCanNotEnterAnimation.png";
    static constexpr const char* ACT_WARP_SHEET = "Images/effects/ActWarpAnimation.png";

    CWarpObjects() = default;
    CWarpObjects(const CWarpObjects&) = delete;
    CWarpObjects& operator=(const CWarpObjects&) = delete;
    ~CWarpObjects();

    void init(ICallToScene* scene) { m_scene = scene; }
    /// Adds the chunk's "WarpPoint<n>" objects at chunk position + their position, skipping a
    /// point that already has a warp (so a reloaded chunk keeps an opened warp open).
    void addFromTMap(const eng::TmxMapNode* chunk);
    /// Removes every warp sprite from the world node and forgets the records.
    void clear();

    /// The first warp sprite standing exactly at the point, or null.
    [[nodiscard]] eng::Sprite* getWarpByPosition(const eng::Vec2& position) const;
    [[nodiscard]] TWarpObject* getWarpObjectByPosition(const eng::Vec2& position) const;
    /// The record of the first visible warp whose position lies in the rectangle (edges included).
    [[nodiscard]] TWarpObject* getWarpObjectByRect(const eng::Rect& rect) const;
    /// The first warp sprite whose record has that warpID, or null.
    [[nodiscard]] eng::Sprite* getWarpByIdx(int warpID) const;
    /// Opens or closes the warp and restarts its animation on the matching sheet (act warps keep
    /// theirs); nothing for a sprite that is not one of these warps.
    void setEnterableOfWarpSprite(eng::Sprite* sprite, bool enterable);
    /// Every warp sprite in reading order; each one's user data is its TWarpObject.
    [[nodiscard]] std::vector<eng::Sprite*> getWarpSprites() const;

private:
    struct Warp {
        eng::RefPtr<eng::Sprite> sprite;
        std::unique_ptr<TWarpObject> record;
    };

    ICallToScene* m_scene = nullptr;
    std::vector<Warp> m_warps;
};
