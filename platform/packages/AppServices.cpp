#include "platform/packages/AppServices.h"

#include <algorithm>
#include <array>

#include "platform/core/Console.h"

namespace engine {

namespace {
bool isControl(char c) {
  // Where char is signed, bytes from 0x80 up are negative and would pass as below 0x20; the cast
  // keeps UTF-8 text from counting as control characters.
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}
}  // namespace

bool AppServices::isStoreOrWebLink(std::string_view url) {
  static constexpr std::array<std::string_view, 3> kSchemes{"market://", "https://", "http://"};
  if (std::any_of(url.begin(), url.end(), isControl)) return false;
  return std::any_of(kSchemes.begin(), kSchemes.end(),
                     [url](std::string_view s) { return url.size() > s.size() && url.starts_with(s); });
}

bool AppServices::openUrl(std::string_view url) {
  if (!isStoreOrWebLink(url)) {
    // The refused text may hold anything: keep control characters out of the log.
    std::string shown(url);
    std::replace_if(shown.begin(), shown.end(), isControl, '?');
    world_.console().log("Not a store or web link, not opened: " + shown);
    return false;
  }
  opened_.emplace_back(url);
  world_.console().log("Open URL: " + opened_.back());
  return true;
}

void AppServices::quit() {
  quitRequested_ = true;
  world_.flushPrefs();
}

std::optional<Platform> AppServices::parsePlatform(std::string_view name) {
  if (name == "Android") return Platform::Android;
  if (name == "IPhone") return Platform::IPhone;
  if (name == "Desktop") return Platform::Desktop;
  if (name == "Editor") return Platform::Editor;
  return std::nullopt;
}

}  // namespace engine
