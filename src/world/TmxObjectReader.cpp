#include "world/TmxObjectReader.h"

#include "engine/base/Log.h"

namespace {
const eng::Value* findProperty(const eng::TmxMapNode& chunk, const eng::TmxObject& object,
                               const std::string& property)
{
    const auto it = object.properties.find(property);
    if (it != object.properties.end())
        return &it->second;
    eng::Log::warning("[" + chunk.getFileName() + "] object '" + object.name + "' has no property '" +
                      property + "'; using a default");
    return nullptr;
}
} // namespace

const eng::TmxObjectGroup* TmxObjectReader::getObjectGroup(const eng::TmxMapNode& chunk)
{
    return chunk.getObjectGroup(OBJECT_GROUP);
}

std::vector<const eng::TmxObject*> TmxObjectReader::getNumberedObjects(const eng::TmxMapNode& chunk,
                                                                       const std::string& prefix)
{
    std::vector<const eng::TmxObject*> objects;
    const eng::TmxObjectGroup* group = getObjectGroup(chunk);
    if (!group)
        return objects;
    while (const eng::TmxObject* object = group->getObject(prefix + std::to_string(objects.size())))
        objects.push_back(object);
    return objects;
}

int TmxObjectReader::getInt(const eng::TmxMapNode& chunk, const eng::TmxObject& object,
                            const std::string& property, int fallback)
{
    const eng::Value* value = findProperty(chunk, object, property);
    return value ? value->asInt() : fallback;
}

float TmxObjectReader::getFloat(const eng::TmxMapNode& chunk, const eng::TmxObject& object,
                                const std::string& property, float fallback)
{
    const eng::Value* value = findProperty(chunk, object, property);
    return value ? value->asFloat() : fallback;
}
