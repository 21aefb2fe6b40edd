#pragma once
#include "engine/scene/Node.h"

namespace eng {

/// Root of a tree the Director can run: covers the design area, its origin at the bottom-left.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

} // namespace eng
