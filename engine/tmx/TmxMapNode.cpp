#include "engine/tmx/TmxMapNode.h"

#include <SDL.h>

#include <cmath>

#include "engine/backend/Renderer.h"
#include "engine/base/Log.h"
#include "engine/tmx/TmxLoader.h"

namespace eng {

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
    setContentSize(Size(float(m_map->width * m_map->tileWidth), float(m_map->height * m_map->tileHeight)));
    for (size_t i = 0; i < m_map->layers.size(); ++i)
        addChild(TmxLayerNode::create(m_map, i), static_cast<int>(i));
    return true;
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

void TmxMapNode::compose()
{
    m_composed = true;
    m_picture.reset();
    const Size& size = getContentSize();
    SDL_Surface* canvas = makeTmxCanvas(int(size.width), int(size.height), "map '" + m_fileName + "'");
    if (!canvas)
        return;
    int drawn = 0;
    TmxTileImages tiles(*m_map);
    for (Node* child : getChildrenInDrawOrder()) {
        auto* layer = dynamic_cast<TmxLayerNode*>(child);
        if (!layer || !layer->isVisible())
            continue;
        // Layer offsets count y up from the map's bottom; the canvas counts rows from the top.
        const TmxTileLayer& data = layer->getLayerData();
        const int left = int(std::lround(layer->getPositionX()));
        const int top = int(size.height) - int(std::lround(layer->getPositionY())) - data.height * m_map->tileHeight;
        drawn += drawTmxLayerInto(*m_map, data, tiles, canvas, left, top, layer->getOpacity());
    }
    if (drawn == 0) {
        SDL_FreeSurface(canvas);
        return;
    }
    m_picture = Texture2D::createWithSurface(canvas, "tmx map " + m_fileName);
}

Texture2D* TmxMapNode::getComposedTexture()
{
    if (!m_composed)
        compose();
    return m_picture.get();
}

void TmxMapNode::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity)
{
    if (!isVisible())
        return;
    const auto opacity = static_cast<uint8_t>(unsigned(getOpacity()) * parentOpacity / 255);
    Texture2D* picture = getComposedTexture();
    if (!picture || opacity == 0)
        return;
    const Color3B& tint = getColor();
    renderer.drawTexture(*picture, Rect(Vec2(), picture->getContentSize()), getContentSize(),
                         parentTransform.concat(getNodeToParentTransform()), Color4B{tint.r, tint.g, tint.b, opacity},
                         false, false);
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
