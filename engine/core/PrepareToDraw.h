#pragma once
#include "engine/base/Types.h"

namespace eng {

class Node;
class Renderer;

/// Walks `tree` as a draw would and has `renderer` prepare the textures the draw would show,
/// drawing nothing, so that the tree's first real draw is no slower than the ones after it. Stops
/// preparing after `maxTextures` that needed it, to spread the work over frames; returns whether
/// every texture is ready. `parentTransform` puts a subtree where its parents draw it, so that a
/// part of a scene can be prepared on its own frame.
bool prepareToDraw(Node& tree, Renderer& renderer, int maxTextures,
                   const AffineTransform& parentTransform = AffineTransform::identity());

} // namespace eng
