/*
 * Works out mip level counts and lays several textures out in one atlas, using sizes alone.
 * PackTextures orders the non-null textures by height and hands their boxes to PackShelves. When
 * they do not fit, it grows the atlas towards the maximum size, and only then halves all the boxes
 * together. The final texel positions are divided by the final atlas size to give the rectangles.
 */
#include "platform/Texture2D.h"

#include <algorithm>

namespace torvane {

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, std::string name)
    : Texture(std::move(name), width, height), m_eFormat(format), m_bMipChain(mipChain) {}

int Texture2D::mipmapCount() const {
  if (!m_bMipChain) return 1;
  int levels = 1;
  // Halves the longer side with integer division: 300 x 200 runs 300, 150, 75, 37, 18, 9, 4, 2, 1,
  // which makes 9 levels.
  for (int size = std::max(width(), height()); size > 1; size /= 2) ++levels;
  return levels;
}

namespace {

struct Box {
  int w = 0, h = 0;
  int x = 0, y = 0;
};

// Shelves, tallest boxes first: a row is filled left to right, the next row
// starts above the tallest box of the last one. False when they do not fit.
bool PackShelves(std::vector<Box>& boxes, const std::vector<size_t>& order, int width, int height, int padding) {
  int x = 0, y = 0, rowHeight = 0;
  for (size_t i : order) {
    Box& b = boxes[i];
    if (b.w > width || b.h > height) return false;
    // The test leaves out the padding after the box, so a row may end flush with the edge. In a
    // width of 512 two boxes of 256 share a row at padding 0; at padding 2 the second would end at
    // 514 and wraps.
    if (x + b.w > width) {
      y += rowHeight + padding;
      x = 0;
      rowHeight = 0;
    }
    if (y + b.h > height) return false;
    b.x = x;
    b.y = y;
    x += b.w + padding;
    rowHeight = std::max(rowHeight, b.h);
  }
  return true;
}

}  // namespace

std::shared_ptr<Texture2D> Texture2D::PackTextures(std::span<const std::shared_ptr<Texture>> textures,
                                                   const PackSettings& settings, std::vector<Rect>& rects) {
  const int maxSize = std::max(1, settings.maxSize);
  const int padding = std::max(0, settings.padding);
  int width = std::clamp(settings.width, 1, maxSize);
  int height = std::clamp(settings.height, 1, maxSize);

  std::vector<size_t> order;
  for (size_t i = 0; i < textures.size(); ++i)
    if (textures[i]) order.push_back(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return textures[a]->height() > textures[b]->height(); });

  std::vector<Box> boxes(textures.size());
  // The atlas keeps the size it grew to, so later rounds change only the boxes. Each round shifts
  // the original size, so 100 becomes 50, then 25, and never less than 1.
  for (int shrink = 0;; ++shrink) {
    for (size_t i : order) {
      boxes[i].w = std::max(1, textures[i]->width() >> shrink);
      boxes[i].h = std::max(1, textures[i]->height() >> shrink);
    }
    bool fitted = PackShelves(boxes, order, width, height, padding);
    while (!fitted && (width < maxSize || height < maxSize)) {
      // Grow the narrower side first so the atlas stays near square.
      if (width <= height && width < maxSize)
        width = std::min(width * 2, maxSize);
      else
        height = std::min(height * 2, maxSize);
      fitted = PackShelves(boxes, order, width, height, padding);
    }
    // Every box ends at 1 x 1 after enough halving, so this stops.
    if (fitted || shrink > 30) break;
  }

  rects.assign(textures.size(), Rect{});
  // Boxes and rects are indexed by the caller's slot, not by the sorted place.
  for (size_t i : order) {
    const Box& b = boxes[i];
    rects[i] = {
        static_cast<float>(b.x) / static_cast<float>(width), static_cast<float>(b.y) / static_cast<float>(height),
        static_cast<float>(b.w) / static_cast<float>(width), static_cast<float>(b.h) / static_cast<float>(height)};
  }
  return std::make_shared<Texture2D>(width, height, settings.format, settings.mipChain, settings.name);
}

}  // namespace torvane
