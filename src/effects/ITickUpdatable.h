#pragma once

/// Something under the world node that the scene advances every frame (units and effects).
class ITickUpdatable {
public:
    virtual ~ITickUpdatable() = default;
    /// dt in seconds. Every implementation returns true; no caller reads the result.
    virtual bool updateTick(float dt) = 0;
};
