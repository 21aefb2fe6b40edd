/*
 * Works out once, in the constructor, which frame column and row each output pixel shows, so that
 * scaleRows has only to look up and copy. The frame and target passed later must match the sizes
 * and pixel width given there, as scaleRows does not check them.
 */
#include "engine/backend/sdl/FrameScaler.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace eng {

namespace {

/// The frame pixel under the centre of output pixel `i` when `inputs` pixels span `outputs`.
int sourceIndex(int i, int outputs, int inputs)
{
    // Doubling keeps the half-pixel centre in whole numbers: 4 inputs over 6 outputs give 0, 1, 1,
    // 2, 3, 3. The result stays below `inputs` for every `i` below `outputs`, and 64 bits keep the
    // product from overflowing.
    return int((int64_t(2 * i + 1) * inputs) / (2 * int64_t(outputs)));
}

template <int Bytes> void stretchRow(const uint8_t* in, uint8_t* out, const std::vector<int>& offsets)
{
    for (const int offset : offsets) {
        std::memcpy(out, in + offset, Bytes);
        out += Bytes;
    }
}

} // namespace

FrameScaler::FrameScaler(int frameWidth, int frameHeight, int bytesPerPixel, const SDL_Rect& to)
    : m_bytesPerPixel(bytesPerPixel), m_left(to.x), m_top(to.y), m_sourceOffset(size_t(to.w)),
      m_sourceRow(size_t(to.h))
{
    for (int x = 0; x < to.w; ++x)
        m_sourceOffset[size_t(x)] = sourceIndex(x, to.w, frameWidth) * bytesPerPixel;
    for (int y = 0; y < to.h; ++y)
        m_sourceRow[size_t(y)] = sourceIndex(y, to.h, frameHeight);
}

SDL_Rect FrameScaler::scaleRows(const SDL_Surface& frame, SDL_Surface& target, int first, int last) const
{
    // Binary search works because the rows never decrease. With rows 0, 1, 1, 2, 3, 3, asking for
    // frame row 1 alone finds output rows 1 and 2. When shrinking, the rows asked for may appear
    // nowhere; the range is then empty and the returned rectangle has height 0.
    const auto begin = std::lower_bound(m_sourceRow.begin(), m_sourceRow.end(), first);
    const auto end = std::upper_bound(begin, m_sourceRow.end(), last);
    const size_t rowBytes = m_sourceOffset.size() * size_t(m_bytesPerPixel);
    const auto* framePixels = static_cast<const uint8_t*>(frame.pixels);
    auto* targetPixels = static_cast<uint8_t*>(target.pixels);
    const uint8_t* previous = nullptr;
    // No frame row is -1, so the first output row is always stretched and `previous` is set before
    // it is read.
    int previousRow = -1;
    for (auto row = begin; row != end; ++row) {
        const int y = m_top + int(row - m_sourceRow.begin());
        uint8_t* out = targetPixels + ptrdiff_t(y) * target.pitch + ptrdiff_t(m_left) * m_bytesPerPixel;
        const uint8_t* in = framePixels + ptrdiff_t(*row) * frame.pitch;
        // A frame row shown on several output rows is stretched once and copied.
        if (*row == previousRow)
            std::memcpy(out, previous, rowBytes);
        else if (m_bytesPerPixel == 4)
            stretchRow<4>(in, out, m_sourceOffset);
        else if (m_bytesPerPixel == 3)
            stretchRow<3>(in, out, m_sourceOffset);
        else if (m_bytesPerPixel == 2)
            stretchRow<2>(in, out, m_sourceOffset);
        else
            stretchRow<1>(in, out, m_sourceOffset);
        previous = out;
        previousRow = *row;
    }
    return SDL_Rect{m_left, m_top + int(begin - m_sourceRow.begin()), int(m_sourceOffset.size()),
                    int(end - begin)};
}

} // namespace eng
