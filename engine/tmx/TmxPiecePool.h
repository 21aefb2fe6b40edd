#pragma once
#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Texture2D.h"

namespace eng {

/// Spare pieces of map pictures (square ARGB textures of one size), handed from map node to map
/// node so walking and changing world refill pixel memory already in use instead of faulting in
/// fresh canvases. Keeps at most `capacity` pieces; shares them with whoever takes one.
class TmxPiecePool {
public:
    TmxPiecePool(int pieceSize, size_t capacity) : m_pieceSize(pieceSize), m_capacity(capacity) {}

    /// A spare piece, its pixels as the last user left them; null when none is spare.
    RefPtr<Texture2D> take();
    /// Keeps a piece of the pool's size for later; others, and any beyond the capacity, are let go.
    void give(RefPtr<Texture2D> piece);
    [[nodiscard]] size_t getSpareCount() const { return m_spare.size(); }

private:
    int m_pieceSize;
    size_t m_capacity;
    std::vector<RefPtr<Texture2D>> m_spare;
};

} // namespace eng
