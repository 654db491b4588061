#pragma once
// Textures with a pixel format and mip levels, and the packing of several
// textures into one atlas. Headless there are no texels: a texture is its
// name, size, format and mip chain, and packing gives each texture its
// rectangle in the atlas.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Material.h"

namespace torvane {

enum class TextureFormat : uint8_t { Alpha8, RGB24, RGBA32 };

class Texture2D final : public Texture {
 public:
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true,
            std::string name = {});

  TextureFormat format() const { return m_eFormat; }
  // Levels down to 1 x 1 with a mip chain, else 1.
  int mipmapCount() const;

  // A rectangle in atlas coordinates (0..1 across the atlas).
  struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    bool operator==(const Rect&) const = default;
  };

  struct PackSettings {
    std::string name = "Atlas";
    int width = 512;  // the atlas starts at this size and grows when the textures need it
    int height = 512;
    TextureFormat format = TextureFormat::RGBA32;
    bool mipChain = true;
    int padding = 0;  // texels between neighbours
    int maxSize = 2048;
  };
  // A new atlas holding the textures: rects gets one rectangle per texture,
  // in order (all zero for an empty slot). The atlas grows side by side up to
  // maxSize; textures that do not fit even then are scaled down together
  // until they do.
  static std::shared_ptr<Texture2D> PackTextures(std::span<const std::shared_ptr<Texture>> textures,
                                                 const PackSettings& settings, std::vector<Rect>& rects);

 private:
  TextureFormat m_eFormat;
  bool m_bMipChain;
};

}  // namespace torvane
