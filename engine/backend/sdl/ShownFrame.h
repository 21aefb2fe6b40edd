#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <vector>

struct SDL_Surface;

namespace eng {

/// A copy of the frame a window shows, kept to tell which rows a newly drawn frame changes, so
/// a frame that draws the same pixels need not be shown again.
class ShownFrame {
public:
    /// Frame rows `first`…`last`, inclusive.
    struct Rows {
        int first = 0;
        int last = 0;
        constexpr bool operator==(const Rows&) const = default;
    };

    /// Takes `frame` as shown and returns the rows in which it differs from the frame shown
    /// before; nothing when it draws the same pixels. Every row differs from a frame of another
    /// size, or when nothing is shown yet.
    std::optional<Rows> take(const SDL_Surface& frame);
    /// Forgets what is shown, as when the window lost it: the next frame differs everywhere.
    void forget();

private:
    int m_rowBytes = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
};

std::ostream& operator<<(std::ostream& os, const ShownFrame::Rows& rows);

} // namespace eng
