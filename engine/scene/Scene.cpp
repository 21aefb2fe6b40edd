/*
 * Copies the Director's window size once, at init, and makes the centre the pivot for rotation and
 * scale.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Director.h"

namespace eng {

Scene* Scene::create() { return createRef<Scene>(); }

bool Scene::init()
{
    setContentSize(Director::getInstance()->getWinSize());
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
    return true;
}

} // namespace eng
