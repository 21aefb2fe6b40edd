#pragma once

namespace eng {

class Node;
class Renderer;

/// Walks `tree` as a draw would and has `renderer` prepare the textures the draw would show,
/// drawing nothing, so that the tree's first real draw is no slower than the ones after it. Stops
/// preparing after `maxTextures` that needed it, to spread the work over frames; returns whether
/// every texture is ready.
bool prepareToDraw(Node& tree, Renderer& renderer, int maxTextures);

} // namespace eng
