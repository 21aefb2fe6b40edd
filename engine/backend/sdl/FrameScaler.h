#pragma once
#include <vector>

struct SDL_Rect;
struct SDL_Surface;

namespace eng {

/// Stretches a frame onto a rectangle of a surface of the same pixel format, nearest-neighbour:
/// each output pixel takes the frame pixel under its centre. Works by rows, so a band of changed
/// frame rows can be scaled again alone and leaves exactly the pixels a whole-frame scale leaves.
class FrameScaler {
public:
    FrameScaler() = default;
    /// A frame of `frameWidth` × `frameHeight` pixels onto `to` (non-empty) of the target.
    FrameScaler(int frameWidth, int frameHeight, int bytesPerPixel, const SDL_Rect& to);

    /// Writes the output rows that show frame rows `first`…`last` (inclusive) and returns the part
    /// of the target they cover; the target must hold `to`.
    SDL_Rect scaleRows(const SDL_Surface& frame, SDL_Surface& target, int first, int last) const;

private:
    int m_bytesPerPixel = 4;
    int m_left = 0;
    int m_top = 0;
    /// Per output column, the byte offset of its frame pixel in a frame row.
    std::vector<int> m_sourceOffset;
    /// Per output row, its frame row (never decreasing).
    std::vector<int> m_sourceRow;
};

} // namespace eng
