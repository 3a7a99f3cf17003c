#include "app/gallery/ContactSheet.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/Screen.h"

namespace game {

namespace {

constexpr int kColumns = 5;
constexpr int kThumbWidth = 320, kThumbHeight = 180;
constexpr int kGap = 16, kCaption = 44, kTitle = 64;
constexpr int kCaptionSize = 15, kTitleSize = 30;
const engine::Color kSheet{0.13f, 0.14f, 0.16f, 1};
const engine::Color kInk{0.94f, 0.94f, 0.92f, 1};

// A canvas element at a rectangle given from the top left of a screen `height` tall.
engine::GameObject& element(engine::World& world, engine::GameObject& canvas, float x, float y, float w, float h,
                            float screenW, float screenH) {
  engine::GameObject& o = world.createObject("Element");
  o.transform().setParent(&canvas.transform());
  auto* rt = o.addComponent<engine::RectTransform>();
  rt->size = {w, h};
  rt->anchoredPosition = {x + w / 2 - screenW / 2, screenH / 2 - (y + h / 2)};
  return o;
}

void addText(engine::GameObject& o, const std::string& text, int size, engine::TextAnchor alignment) {
  auto* t = o.addComponent<engine::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = kInk;
  t->alignment = alignment;
}

}  // namespace

engine::Picture contactSheet(const std::string& title, const std::vector<SheetEntry>& entries, std::string& error) {
  const int count = static_cast<int>(entries.size());
  const int rows = std::max(1, (count + kColumns - 1) / kColumns);
  const int width = kGap + kColumns * (kThumbWidth + kGap);
  const int height = kTitle + rows * (kThumbHeight + kCaption + kGap);
  const auto w = static_cast<float>(width), h = static_cast<float>(height);

  auto target = engine::OffscreenTarget::create(width, height, error);
  if (!target) return {};
  engine::World world;
  world.system<engine::Screen>().setResolution(width, height);
  engine::GameObject& canvas = world.createObject("Sheet");
  canvas.addComponent<engine::Canvas>();
  element(world, canvas, 0, 0, w, h, w, h).addComponent<engine::Image>()->color = kSheet;
  addText(element(world, canvas, kGap, 0, w - 2 * kGap, kTitle, w, h), title, kTitleSize,
          engine::TextAnchor::MiddleLeft);
  std::vector<std::pair<int, int>> places;
  for (int i = 0; i < count; ++i) {
    const int x = kGap + (i % kColumns) * (kThumbWidth + kGap);
    const int y = kTitle + (i / kColumns) * (kThumbHeight + kCaption + kGap);
    places.emplace_back(x, y);
    addText(element(world, canvas, static_cast<float>(x), static_cast<float>(y + kThumbHeight + 2), kThumbWidth,
                    kCaption - 2, w, h),
            entries[static_cast<std::size_t>(i)].caption, kCaptionSize, engine::TextAnchor::UpperLeft);
  }
  world.step();
  engine::Renderer renderer(world);
  renderer.draw(width, height);
  engine::Picture sheet = target->read();
  for (int i = 0; i < count; ++i)
    sheet.paste(entries[static_cast<std::size_t>(i)].picture.scaled(kThumbWidth, kThumbHeight),
                places[static_cast<std::size_t>(i)].first, places[static_cast<std::size_t>(i)].second);
  return sheet;
}

}  // namespace game
