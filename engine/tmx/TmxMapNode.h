#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/tmx/TmxLayerNode.h"
#include "engine/tmx/TmxMapData.h"
#include "engine/tmx/TmxPiecePool.h"

namespace eng {

/// A TMX map on screen: the map's data, and one TmxLayerNode child per tile layer, stacked in
/// the file's order. Its content size is the map in pixels; its origin is the map's bottom-left
/// corner. Layers are laid out as an orthogonal grid. Owns the map data (shared with its layers).
/// It draws all its visible layers as one picture cut into square pieces, one quad per piece on
/// screen. A piece is composed when it is first seen; the pieces near the view are composed
/// ahead of need, a bounded number per draw, so a map coming into view never stalls a frame
/// composing what is off screen; pieces far from the view are given back to the pool.
class TmxMapNode : public Node {
public:
    /// The side of a piece, pixels.
    static constexpr int PIECE_SIZE = 256;
    /// Pieces composed ahead of need per draw, beyond those seen.
    static constexpr int PIECES_AHEAD_PER_DRAW = 1;

    /// Null when the file cannot be loaded (TmxLoader has logged the file and the reason).
    static TmxMapNode* create(const std::string& tmxFile);
    bool initWithFile(const std::string& tmxFile);
    ~TmxMapNode() override;

    [[nodiscard]] const std::string& getFileName() const { return m_fileName; }
    [[nodiscard]] const TmxMapData& getMapData() const { return *m_map; }
    /// The first tile layer with that name, or null.
    [[nodiscard]] TmxLayerNode* getLayer(const std::string& name) const;
    /// The tile's custom properties (flag bits ignored), or null when it has none.
    [[nodiscard]] const ValueMap* getPropertiesForGID(uint32_t gid) const;
    /// The first object group with that name, or null.
    [[nodiscard]] const TmxObjectGroup* getObjectGroup(const std::string& name) const;

    /// Where pieces come from and go back to (shared with other maps); without one each piece is
    /// a fresh canvas. Pieces must be PIECE_SIZE square.
    void setPiecePool(std::shared_ptr<TmxPiecePool> pool) { m_pool = std::move(pool); }
    /// Draws the pieces of the picture of the visible layers that fall in the view (the layers
    /// never draw themselves here).
    void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) override;
    /// Composes every piece now; returns how many have something to show.
    int composeAllPieces();
    /// Pieces composed and kept so far.
    [[nodiscard]] int getComposedPieceCount() const;
    /// Called by a layer that was shown or hidden: the picture is composed again.
    void onLayerVisibilityChanged();

private:
    struct Piece {
        RefPtr<Texture2D> picture; ///< null when composed empty or not composed
        bool composed = false;
    };
    /// Pieces by column and row from the top-left corner: [first, end) on each axis.
    struct PieceRange {
        int firstColumn = 0, endColumn = 0, firstRow = 0, endRow = 0;
        [[nodiscard]] bool contains(int column, int row) const
        {
            return column >= firstColumn && column < endColumn && row >= firstRow && row < endRow;
        }
    };

    /// The pieces that the rectangle (map pixels, y up) touches, grown by `margin` pieces.
    [[nodiscard]] PieceRange piecesIn(const Rect& area, int margin) const;
    /// The part of the map the design area shows through `transform`; the whole map when the
    /// window size is unknown.
    [[nodiscard]] Rect visibleArea(const AffineTransform& transform) const;
    void composePiece(int column, int row);
    void releasePiece(Piece& piece);

    std::string m_fileName;
    std::shared_ptr<const TmxMapData> m_map;
    std::unique_ptr<TmxTileImages> m_tiles;
    std::shared_ptr<TmxPiecePool> m_pool;
    std::vector<Piece> m_pieces;
    int m_columns = 0;
    int m_rows = 0;
    /// How far past its cell a tile may be drawn (size plus offset), pixels; negative when
    /// unknown (image collections), and then every cell is considered.
    int m_tileReach = 0;
    std::vector<const TmxTileLayer*> m_reportedLayers; ///< layers whose tiles without image were logged
};

} // namespace eng
