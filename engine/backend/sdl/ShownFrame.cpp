/*
 * Keeps a tightly packed copy of the last frame and compares each new one with it row by row,
 * updating the copy as it goes.
 */
#include "engine/backend/sdl/ShownFrame.h"

#include <SDL.h>

#include <cstring>
#include <ostream>

namespace eng {

std::optional<ShownFrame::Rows> ShownFrame::take(const SDL_Surface& frame)
{
    const int rowBytes = frame.w * frame.format->BytesPerPixel;
    const auto* pixels = static_cast<const uint8_t*>(frame.pixels);
    const bool resized = rowBytes != m_rowBytes || frame.h != m_height;
    if (resized) {
        m_rowBytes = rowBytes;
        m_height = frame.h;
        m_pixels.assign(size_t(rowBytes) * size_t(frame.h), 0);
    }
    std::optional<Rows> changed;
    for (int y = 0; y < frame.h; ++y) {
        // Rows are stepped by pitch but compared by `rowBytes`, so padding never counts as a
        // change.
        const uint8_t* row = pixels + ptrdiff_t(y) * frame.pitch;
        uint8_t* shown = m_pixels.data() + size_t(y) * size_t(rowBytes);
        if (!resized && std::memcmp(row, shown, size_t(rowBytes)) == 0)
            continue;
        std::memcpy(shown, row, size_t(rowBytes));
        // Changes in rows 3 and 7 alone give 3 to 7, unchanged rows between included.
        changed = Rows{changed ? changed->first : y, y};
    }
    return changed;
}

std::ostream& operator<<(std::ostream& os, const ShownFrame::Rows& rows)
{
    return os << "rows " << rows.first << "-" << rows.last;
}

void ShownFrame::forget()
{
    // Zero sizes make the next non-empty frame count as resized.
    m_rowBytes = 0;
    m_height = 0;
    m_pixels.clear();
}

} // namespace eng
