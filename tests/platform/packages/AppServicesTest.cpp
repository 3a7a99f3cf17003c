#include <gtest/gtest.h>

#include <string>

#include "platform/core/Console.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"
#include "platform/packages/AppServices.h"

using namespace engine;

namespace {

TEST(AppServicesTest, OpensOnlyStoreAndWebLinks) {
  World world;
  auto& app = AppServices::of(world);
  struct Case {
    // A std::string and not a C string, so the case with an embedded NUL keeps all 11 bytes: nine
    // before the NUL, the NUL itself and the b.
    std::string url;
    bool opens;
  } cases[] = {
      {"market://details?id=com.example.game", true},
      {"market://search?q=pub: Ambrel Games", true},
      {"https://example.com/page", true},
      {"http://example.com", true},
      {"https://", false},
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"; rm -rf /", false},
      {"ftp://example.com", false},
      {" https://example.com", false},
      {"HTTPS://example.com", false},
      {"https://example.com\n", false},
      {std::string("https://a\0b", 11), false},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so the single line expected below belongs to this link.
    world.console().clear();
    EXPECT_EQ(app.openUrl(c.url), c.opens) << c.url;
    ASSERT_EQ(world.console().lines().size(), 1u) << c.url;
    const std::string& line = world.console().lines()[0];
    if (c.opens) {
      EXPECT_EQ(line, "Open URL: " + c.url);
      EXPECT_EQ(app.openedUrls().back(), c.url);
    } else {
      EXPECT_TRUE(line.starts_with("Not a store or web link, not opened: ")) << line;
      // A newline or NUL from a refused link must not reach the console line. The explicit length
      // 2 is needed, as the search set would otherwise end at its own NUL.
      EXPECT_EQ(line.find_first_of(std::string("\n\0", 2)), std::string::npos);
    }
  }
  // The four accepted cases. Clearing the console does not touch this list.
  EXPECT_EQ(app.openedUrls().size(), 4u);
}

TEST(AppServicesTest, QuitIsARequestThatSavesThePreferences) {
  World world;
  world.prefs().setInt("Quest", 3);
  // Makes sure there is something unsaved, or the final check would prove nothing about quit().
  ASSERT_TRUE(world.prefs().dirty());
  auto& app = AppServices::of(world);
  EXPECT_FALSE(app.quitRequested());
  app.quit();
  EXPECT_TRUE(app.quitRequested());
  EXPECT_FALSE(world.prefs().dirty());
}

TEST(AppServicesTest, PlatformIsASettingThatDefaultsToAndroid) {
  World world;
  auto& app = AppServices::of(world);
  EXPECT_EQ(app.platform(), Platform::Android);
  struct Case {
    const char* name;
    Platform platform;
    bool mobile, editor;
  } cases[] = {{"Android", Platform::Android, true, false},
               {"IPhone", Platform::IPhone, true, false},
               {"Desktop", Platform::Desktop, false, false},
               {"Editor", Platform::Editor, false, true}};
  for (const auto& c : cases) {
    auto parsed = AppServices::parsePlatform(c.name);
    ASSERT_TRUE(parsed) << c.name;
    app.setPlatform(*parsed);
    EXPECT_EQ(app.platform(), c.platform);
    EXPECT_EQ(app.isMobile(), c.mobile) << c.name;
    EXPECT_EQ(app.isEditor(), c.editor) << c.name;
  }
  // Names are matched by case, so "Android" parses and "android" gives no value.
  EXPECT_FALSE(AppServices::parsePlatform("android"));
}

}  // namespace
