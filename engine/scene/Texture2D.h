#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

struct SDL_Surface;

namespace eng {

struct PngHeader;

/// Pixels of one image as a 32-bit ARGB surface; ARGB because that is the layout SDL's software
/// renderer blends fastest. A picture read from a file knows its size at once and decodes its
/// pixels when they are first asked for, so what is never drawn (anything headless) costs no
/// pixels. Owns its surface. A renderer may attach its own copy (a GPU texture) as backend data;
/// it is destroyed with the texture, and dropped when the pixels change. A software renderer's
/// copy may stand in for the surface's own pixels, so that they are held once.
class Texture2D : public Ref {
public:
    /// What a renderer keeps per texture (e.g. an uploaded texture).
    struct BackendData {
        virtual ~BackendData() = default;
        /// Someone is about to rewrite the pixels: anything still to be drawn from them goes first.
        virtual void beforePixelsChange() {}
    };
    /// Makes the ARGB8888 pixels of a picture whose decoding was put off; null with `error` set
    /// on failure.
    using Decoder = std::function<SDL_Surface*(std::string& error)>;

    /// Loads a PNG; null and a log line naming the path on failure.
    static Texture2D* createWithFile(const std::string& path);
    /// Reads and decodes a PNG file into an ARGB8888 surface the caller owns; null with `error`
    /// set on failure. The file is read as FileUtils reads an image (a regular file within its
    /// size limit) and decoded only when its header passes checkPngForDecoding, so no file can
    /// block the reader or take more memory than the limits allow. Logs nothing and touches no
    /// shared state, so any thread may call it.
    static SDL_Surface* decodeFile(const std::string& fullPath, std::string& error);
    /// The checked reading of decodeFile without the decoding: the file's bytes and its header.
    static std::optional<std::string> readCheckedPng(const std::string& fullPath, PngHeader& header,
                                                     std::string& error);
    /// decodeFile for bytes already in memory.
    static SDL_Surface* decodePng(std::string_view bytes, std::string& error);
    /// A magenta and black checker of `cell`-pixel squares, drawn where a picture is unusable.
    static Texture2D* createChecker(int width, int height, int cell, const std::string& debugName);
    /// Takes ownership of the surface (converted to ARGB8888 if needed); null for a null surface.
    static Texture2D* createWithSurface(SDL_Surface* surface, const std::string& debugName);
    /// A picture of `width` x `height` whose pixels `decode` makes when first asked for. If it
    /// fails, the reason is logged with the path and a checker of that size stands in.
    static Texture2D* createDecodedOnDemand(int width, int height, Decoder decode, const std::string& path);
    ~Texture2D() override;

    [[nodiscard]] int getPixelsWide() const { return m_width; }
    [[nodiscard]] int getPixelsHigh() const { return m_height; }
    [[nodiscard]] Size getContentSize() const { return Size(float(m_width), float(m_height)); }
    [[nodiscard]] const std::string& getPath() const { return m_path; }
    /// The ARGB8888 pixels, decoded now if they were put off; never null for a created texture.
    [[nodiscard]] SDL_Surface* getSurface() const;
    /// getSurface for whoever rewrites the pixels in place (then calls markPixelsChanged).
    [[nodiscard]] SDL_Surface* getSurfaceToRewrite();
    /// Whether the pixels are in memory (not put off until first asked for).
    [[nodiscard]] bool hasPixels() const { return m_surface != nullptr; }
    /// One texel (origin top-left); transparent black outside the image.
    [[nodiscard]] Color4B getPixel(int x, int y) const;
    /// Bumped whenever the pixels are replaced, so renderers re-upload.
    [[nodiscard]] unsigned getRevision() const { return m_revision; }
    /// For whoever rewrote the surface's pixels in place: renderers upload them again.
    void markPixelsChanged() { ++m_revision; }

    [[nodiscard]] BackendData* getBackendData() const { return m_backendData.get(); }
    void setBackendData(std::unique_ptr<BackendData> data) const { m_backendData = std::move(data); }
    /// For a renderer holding a copy of the pixels (ARGB8888, of `pitch` bytes a row): the surface
    /// takes them and frees its own. The renderer keeps them alive until ownPixelsAgain.
    void sharePixels(void* pixels, int pitch) const;
    /// Copies shared pixels back into a surface of the texture's own; nothing if not shared.
    void ownPixelsAgain() const;

private:
    Texture2D() = default;
    bool initWithSurface(SDL_Surface* surface, const std::string& path);
    void decodePutOffPixels() const;

    mutable SDL_Surface* m_surface = nullptr;
    mutable Decoder m_decoder;
    int m_width = 0;
    int m_height = 0;
    std::string m_path;
    unsigned m_revision = 0;
    mutable std::unique_ptr<BackendData> m_backendData;
};

} // namespace eng
