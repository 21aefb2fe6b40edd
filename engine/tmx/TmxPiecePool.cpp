/*
 * Hands out the most recently returned spare first; a refused piece merely loses this reference
 * and lives on if someone else holds it.
 */
#include "engine/tmx/TmxPiecePool.h"

namespace eng {

RefPtr<Texture2D> TmxPiecePool::take()
{
    if (m_spare.empty())
        return {};
    RefPtr<Texture2D> piece = std::move(m_spare.back());
    m_spare.pop_back();
    return piece;
}

void TmxPiecePool::give(RefPtr<Texture2D> piece)
{
    if (piece && m_spare.size() < m_capacity && piece->getPixelsWide() == m_pieceSize &&
        piece->getPixelsHigh() == m_pieceSize)
        m_spare.push_back(std::move(piece));
}

} // namespace eng
