/*
 * Loads a tile map, cuts its picture into square pieces and paints them in software onto SDL
 * surfaces, which the renderer then draws as textures. initWithFile has to succeed before the map
 * is drawn or queried, since it sets up the map data, the tile images and the piece grid. A visit
 * turns the node's transform into the map area in view and that area into ranges of pieces, which
 * decide what is composed, drawn or given back. The pieces are the shared state: the composed flag
 * says that a picture, or its absence, is current.
 */
#include "engine/tmx/TmxMapNode.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/backend/Renderer.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/tmx/TmxLoader.h"

namespace eng {

namespace {

/// How far past its cell's corner any tile of `map` may be drawn, pixels; -1 when the map has an
/// image collection, whose images' sizes are only known once read.
int tileReachOf(const TmxMapData& map)
{
    // Takes the largest tile side plus offset, ignoring the offset's sign. With 16 pixel cells, a
    // tileset of 32x48 tiles offset by (0, -4) gives 48 + 4 + 1 = 53.
    int reach = std::max(map.tileWidth, map.tileHeight);
    for (const TmxTileset& tileset : map.tilesets) {
        if (tileset.isImageCollection())
            return -1;
        const int offset = int(std::ceil(std::max(std::abs(tileset.tileOffset.x), std::abs(tileset.tileOffset.y))));
        reach = std::max(reach, std::max(tileset.tileWidth, tileset.tileHeight) + offset + 1);
    }
    return reach;
}

// Rounds down for negative values too, where plain division would round toward zero: floorDiv(-17,
// 16) is -((17 + 15) / 16) = -2, not -1. The divisor must be positive.
int floorDiv(int value, int by)
{
    return value >= 0 ? value / by : -((-value + by - 1) / by);
}

/// The cells of a layer placed at (left, top) whose tiles, drawn at most `reach` pixels past
/// their cell, can touch the canvas rectangle [x0, x1) × [y0, y1). A tile stands on its cell's
/// bottom edge and grows up and right from there.
TmxCellRange cellsReaching(const TmxMapData& map, int reach, int left, int top, int x0, int y0, int x1, int y1)
{
    if (reach < 0 || map.tileWidth <= 0 || map.tileHeight <= 0)
        return {};
    // The bounds are not clamped to the layer. For a canvas 256 wide, left 0, a reach of 17 and 16
    // pixel cells, columns run from floorDiv(-17, 16) = -2 to floorDiv(273, 16) + 1 = 18.
    return TmxCellRange{floorDiv(x0 - left - reach, map.tileWidth), floorDiv(x1 - left + reach, map.tileWidth) + 1,
                        floorDiv(y0 - top - reach, map.tileHeight) - 1,
                        floorDiv(y1 - top + reach, map.tileHeight) + 1};
}

} // namespace

TmxMapNode* TmxMapNode::create(const std::string& tmxFile)
{
    auto* node = new TmxMapNode();
    if (!node->initWithFile(tmxFile)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool TmxMapNode::initWithFile(const std::string& tmxFile)
{
    std::optional<TmxMapData> data = TmxLoader::load(tmxFile);
    if (!data || !init())
        return false;
    if (data->orientation != TmxOrientation::Orthogonal)
        Log::warning("tmx: '" + tmxFile + "' is not orthogonal; its layers are drawn as a square grid");
    m_fileName = tmxFile;
    m_map = std::make_shared<const TmxMapData>(std::move(*data));
    // Built from m_map, not from data, whose content has just been moved out; m_map therefore has
    // to be set first.
    m_tiles = std::make_unique<TmxTileImages>(*m_map);
    m_tileReach = tileReachOf(*m_map);
    const int width = m_map->width * m_map->tileWidth;
    const int height = m_map->height * m_map->tileHeight;
    setContentSize(Size(float(width), float(height)));
    // Rounds up so a narrower piece covers the remainder: a map 600 pixels wide gets (600 + 255) /
    // 256 = 3 columns, the last one 88 wide. An empty map gets no pieces.
    m_columns = std::max(0, (width + PIECE_SIZE - 1) / PIECE_SIZE);
    m_rows = std::max(0, (height + PIECE_SIZE - 1) / PIECE_SIZE);
    m_pieces.resize(size_t(m_columns) * size_t(m_rows));
    for (size_t i = 0; i < m_map->layers.size(); ++i)
        addChild(TmxLayerNode::create(m_map, i), static_cast<int>(i));
    return true;
}

TmxMapNode::~TmxMapNode()
{
    for (Piece& piece : m_pieces)
        releasePiece(piece);
}

TmxLayerNode* TmxMapNode::getLayer(const std::string& name) const
{
    // Looked up among the children, so a layer someone removed is never handed out.
    for (Node* child : getChildren()) {
        auto* layer = dynamic_cast<TmxLayerNode*>(child);
        if (layer && layer->getName() == name)
            return layer;
    }
    return nullptr;
}

void TmxMapNode::releasePiece(Piece& piece)
{
    // Pieces composed empty or not composed pass through here too, so the pool can be handed a
    // null picture.
    if (m_pool)
        m_pool->give(std::move(piece.picture));
    piece.picture.reset();
    piece.composed = false;
}

void TmxMapNode::onLayerVisibilityChanged()
{
    // A picture mixes the visible layers together, so one layer cannot be taken out of it: the
    // pictures are all dropped, and later visits compose what the view needs. Layer position and
    // opacity are painted in as well, so a change to them shows once a piece is composed anew.
    for (Piece& piece : m_pieces)
        releasePiece(piece);
}

void TmxMapNode::composePiece(int column, int row)
{
    Piece& piece = m_pieces[size_t(row) * size_t(m_columns) + size_t(column)];
    // Set before any work, so a piece that turns out empty, or whose canvas could not be made, is
    // not tried again on each visit.
    piece.composed = true;
    const int mapWidth = int(getContentSize().width);
    const int mapHeight = int(getContentSize().height);
    const int x0 = column * PIECE_SIZE, y0 = row * PIECE_SIZE;
    const int width = std::min(PIECE_SIZE, mapWidth - x0), height = std::min(PIECE_SIZE, mapHeight - y0);

    RefPtr<Texture2D> picture;
    // Pieces cut short by the map's right or bottom edge bypass the pool, which deals in full
    // squares.
    if (m_pool && width == PIECE_SIZE && height == PIECE_SIZE)
        picture = m_pool->take();
    SDL_Surface* canvas = nullptr;
    if (picture) {
        canvas = picture->getSurfaceToRewrite();
        // A spare picture still holds its last user's pixels. It is cleared row by row because the
        // pitch can be larger than the visible width in bytes.
        for (int y = 0; y < canvas->h; ++y)
            std::memset(static_cast<uint8_t*>(canvas->pixels) + ptrdiff_t(y) * canvas->pitch, 0,
                        size_t(canvas->w) * sizeof(uint32_t));
    } else {
        canvas = makeTmxCanvas(width, height, "map '" + m_fileName + "'");
        if (!canvas)
            return;
    }

    int drawn = 0;
    for (Node* child : getChildrenInDrawOrder()) {
        auto* layer = dynamic_cast<TmxLayerNode*>(child);
        if (!layer || !layer->isVisible())
            continue;
        // Layer offsets count y up from the map's bottom; the canvas counts rows from the top.
        const TmxTileLayer& data = layer->getLayerData();
        const int left = int(std::lround(layer->getPositionX())) - x0;
        // For 40 rows of 16 pixel tiles at y 0 on a map 640 high, top is 0 in piece row 0 and -256
        // in row 1, where the layer starts above the canvas.
        const int top = mapHeight - int(std::lround(layer->getPositionY())) - data.height * m_map->tileHeight - y0;
        int withoutImage = 0;
        drawn += drawTmxLayerInto(*m_map, data, *m_tiles, canvas, left, top, layer->getOpacity(),
                                  cellsReaching(*m_map, m_tileReach, left, top, 0, 0, width, height), &withoutImage);
        if (withoutImage > 0 &&
            std::find(m_reportedLayers.begin(), m_reportedLayers.end(), &data) == m_reportedLayers.end()) {
            m_reportedLayers.push_back(&data);
            Log::warning("tmx: layer '" + data.name + "': tiles without an image are left empty");
        }
    }
    // Nothing was painted, so the piece keeps a null picture and visit draws no quad for it. A
    // canvas made here has to be freed; a pooled one belongs to its texture, which goes back
    // instead.
    if (drawn == 0) {
        if (!picture)
            SDL_FreeSurface(canvas);
        else if (m_pool)
            m_pool->give(std::move(picture));
        return;
    }
    if (picture) {
        picture->markPixelsChanged();
        piece.picture = std::move(picture);
    } else {
        piece.picture = Texture2D::createWithSurface(canvas, "tmx map " + m_fileName);
    }
}

// The piece is held by reference, so the count sees the picture composePiece has just stored. A
// later visit still gives back pieces more than two away from the view.
int TmxMapNode::composeAllPieces()
{
    int withPicture = 0;
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            const Piece& piece = m_pieces[size_t(row) * size_t(m_columns) + size_t(column)];
            if (!piece.composed)
                composePiece(column, row);
            withPicture += piece.picture ? 1 : 0;
        }
    }
    return withPicture;
}

int TmxMapNode::getComposedPieceCount() const
{
    return int(std::count_if(m_pieces.begin(), m_pieces.end(), [](const Piece& piece) { return piece.composed; }));
}

TmxMapNode::PieceRange TmxMapNode::piecesIn(const Rect& area, int margin) const
{
    // Columns count from the left, rows from the top; the area's y runs up from the bottom.
    const float mapHeight = getContentSize().height;
    const auto first = [&](float from) { return int(std::floor(from / float(PIECE_SIZE))) - margin; };
    const auto end = [&](float to) { return int(std::ceil(to / float(PIECE_SIZE))) + margin; };
    // Flipping y swaps the edges. On a map 600 high, y from 0 to 300 gives rows floor(300 / 256) =
    // 1 up to ceil(600 / 256) = 3, before the margin.
    return PieceRange{std::max(0, first(area.getMinX())), std::min(m_columns, end(area.getMaxX())),
                      std::max(0, first(mapHeight - area.getMaxY())), std::min(m_rows, end(mapHeight - area.getMinY()))};
}

Rect TmxMapNode::visibleArea(const AffineTransform& transform) const
{
    const Size window = Director::getInstance()->getWinSize();
    if (window.width <= 0.f || window.height <= 0.f)
        return Rect(Vec2(), getContentSize());
    // Carries the window's corners back into map space and returns the box around them. All four
    // are needed because under rotation any of them can be the outermost.
    const AffineTransform designToMap = transform.inverse();
    const Vec2 corners[4] = {designToMap.apply(Vec2(0.f, 0.f)), designToMap.apply(Vec2(window.width, 0.f)),
                             designToMap.apply(Vec2(0.f, window.height)),
                             designToMap.apply(Vec2(window.width, window.height))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x), maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y), maxY = std::max(maxY, corner.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

void TmxMapNode::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity)
{
    if (!isVisible())
        return;
    const auto opacity = static_cast<uint8_t>(unsigned(getOpacity()) * parentOpacity / 255);
    const AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
    const Rect area = visibleArea(transform);
    const PieceRange seen = piecesIn(area, 0);
    const PieceRange near = piecesIn(area, 1);
    // Pieces up to one away are composed and those more than two away released; those in between
    // stay as they are. Without that gap, a view swaying over a piece border would release and
    // recompose the same pieces again and again.
    const PieceRange kept = piecesIn(area, 2);
    const float mapHeight = getContentSize().height;
    const Color3B& tint = getColor();
    int composedAhead = 0;
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            Piece& piece = m_pieces[size_t(row) * size_t(m_columns) + size_t(column)];
            if (seen.contains(column, row)) {
                // A piece in view cannot wait, so it does not count against PIECES_AHEAD_PER_DRAW.
                if (!piece.composed)
                    composePiece(column, row);
                if (!piece.picture || opacity == 0)
                    continue;
                const Size size = piece.picture->getContentSize();
                // Places the quad by its bottom edge, y up: on a map 600 high, the piece in row 2
                // is 88 high and lands at 600 - 512 - 88 = 0.
                const AffineTransform placed = transform.concat(
                    AffineTransform{1.f, 0.f, 0.f, 1.f, float(column * PIECE_SIZE),
                                    mapHeight - float(row * PIECE_SIZE) - size.height});
                // Tint and node opacity are applied at draw time, so changing them needs no
                // recomposing.
                renderer.drawTexture(*piece.picture, Rect(Vec2(), size), size, placed,
                                     Color4B{tint.r, tint.g, tint.b, opacity}, false, false);
            } else if (near.contains(column, row)) {
                if (!piece.composed && composedAhead < PIECES_AHEAD_PER_DRAW) {
                    composePiece(column, row);
                    ++composedAhead;
                }
            } else if (!kept.contains(column, row) && piece.composed) {
                releasePiece(piece);
            }
        }
    }
}

const ValueMap* TmxMapNode::getPropertiesForGID(uint32_t gid) const
{
    return m_map->getPropertiesForGid(gid);
}

const TmxObjectGroup* TmxMapNode::getObjectGroup(const std::string& name) const
{
    return m_map->getObjectGroup(name);
}

} // namespace eng
