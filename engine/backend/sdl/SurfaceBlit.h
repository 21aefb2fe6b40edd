#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct SDL_Surface;
struct SDL_Rect;

namespace eng {

/// Whether `src` onto `dst` is a pair of formats drawn here: ARGB8888 onto ARGB8888 or XRGB8888.
[[nodiscard]] bool isDrawnHere(const SDL_Surface& src, const SDL_Surface& dst);

/// What SDL keeps of a pixel written to `dst`: everything, or 0 in the unused byte of XRGB8888.
[[nodiscard]] uint32_t channelMaskOf(const SDL_Surface& dst);

/// Where a `w` × `h` part placed at (`dstX`, `dstY`) lands inside `clip`, cut as SDL_BlitSurface
/// cuts: its first texel drawn (in the part), the target pixel that lands on, and the size left.
struct BlitWindow {
    int srcX = 0, srcY = 0, dstX = 0, dstY = 0, w = 0, h = 0;
};
[[nodiscard]] std::optional<BlitWindow> clipBlit(int w, int h, int dstX, int dstY, const SDL_Rect& clip);

/// Per row of a part of a picture, the run from its first to its last texel that is not fully
/// transparent. Outside it a blend leaves the target as it is, so a sprite's empty borders cost
/// nothing.
class RowSpans {
  public:
    /// `h` rows of `w` ARGB8888 texels, each row `pitch` texels after the one before.
    RowSpans(const uint32_t* texels, size_t pitch, int w, int h);

    struct Span {
        int begin, end;
    };
    /// Row `row`'s run cut to [`from`, `to`); empty (begin ≥ end) when nothing shows there.
    [[nodiscard]] Span inRow(int row, int from, int to) const;

  private:
    std::vector<Span> m_rows;
};

/// Blends `count` texels onto `count` target pixels.
using RowBlend = std::function<void(const uint32_t* texels, uint32_t* dst, int count)>;

/// Blends `window` of a part (`texels`, rows `pitch` texels apart) onto `dst` with `blendRow`,
/// across each row's span of `spans`, or across every texel when `spans` is null.
void blendRows(const uint32_t* texels, size_t pitch, const RowSpans* spans, const BlitWindow& window,
               SDL_Surface& dst, const RowBlend& blendRow);

/// SDL's unblended blit of `from` (inside ARGB8888 `src`) to (`dstX`, `dstY`) of `dst`, cut to `clip`
/// (inside `dst`): the bytes as they are, but for the unused byte of XRGB8888. SDL copies around
/// the cache (non-temporal stores), so whatever is blended over the copy next fetches it again
/// from memory; this copy leaves it in the cache.
void copyPart(const SDL_Surface& src, const SDL_Rect& from, SDL_Surface& dst, int dstX, int dstY,
              const SDL_Rect& clip);

/// Sets every pixel of `rect` inside `clip` (inside `dst`) to `pixel`, as SDL_FillRect does but
/// through the cache.
void fillRect(SDL_Surface& dst, const SDL_Rect& rect, const SDL_Rect& clip, uint32_t pixel);

} // namespace eng
