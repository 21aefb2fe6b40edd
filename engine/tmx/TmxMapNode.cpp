#include "engine/tmx/TmxMapNode.h"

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

const ValueMap* TmxMapNode::getPropertiesForGID(uint32_t gid) const
{
    return m_map->getPropertiesForGid(gid);
}

const TmxObjectGroup* TmxMapNode::getObjectGroup(const std::string& name) const
{
    return m_map->getObjectGroup(name);
}

} // namespace eng
