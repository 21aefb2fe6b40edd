#pragma once
#include "engine/base/Types.h"

namespace eng {

/// One finger (or the mouse) as the backend reports it, in design coordinates.
class Touch {
public:
    Touch() = default;
    Touch(int id, const Vec2& location, const Vec2& previousLocation, const Vec2& startLocation)
        : m_id(id), m_location(location), m_previousLocation(previousLocation), m_startLocation(startLocation)
    {
    }
    /// A touch that begins here.
    Touch(int id, const Vec2& location) : Touch(id, location, location, location) {}

    [[nodiscard]] int getId() const { return m_id; }
    [[nodiscard]] const Vec2& getLocation() const { return m_location; }
    [[nodiscard]] const Vec2& getPreviousLocation() const { return m_previousLocation; }
    [[nodiscard]] const Vec2& getStartLocation() const { return m_startLocation; }

private:
    int m_id = 0;
    Vec2 m_location;
    Vec2 m_previousLocation;
    Vec2 m_startLocation;
};

} // namespace eng
