// The folders depend one way: platform/ knows no game; common/ knows only platform/; the two
// games never include each other; inside each game the libraries stack in one order; and no
// library header is included outside platform/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One row of the table. A file is judged by a single rule, the first whose folder matches, so a
// specific row must repeat whatever its parent folder forbids.
struct Rule {
  std::string folder;                 // the includer, by path prefix
  std::vector<std::string> forbidden;  // included paths, by prefix
};

// Project paths ("rpg/...") and library headers ("btBulletDynamicsCommon.h", "nlohmann/...").
const std::vector<std::string> kLibraryHeaders = {"nlohmann/", "glm/", "btBullet", "bullet/", "Bullet", "LinearMath/",
                                                  "BulletCollision/", "BulletDynamics/", "Detour", "Recast", "DetourCrowd",
                                                  "SDL", "GL/", "GLES"};

// Row order carries meaning. If rpg/ came before rpg/fighters/, a fighter including rpg/items/
// would be judged by the wider rule and pass.
std::vector<Rule> rules() {
  std::vector<std::string> outside = kLibraryHeaders;
  // Takes its list by value and returns it with the library prefixes added. The platform/ row
  // doesn't use it, as that folder alone may include the libraries.
  auto withLibraries = [&](std::vector<std::string> v) {
    v.insert(v.end(), outside.begin(), outside.end());
    return v;
  };
  return {
      {"platform/", {"common/", "rpg/", "story/", "app/"}},
      {"common/", withLibraries({"rpg/", "story/", "app/"})},
      {"rpg/fighters/", withLibraries({"rpg/items/", "rpg/saves/", "story/", "app/"})},
      {"rpg/items/", withLibraries({"rpg/saves/", "story/", "app/"})},
      {"rpg/", withLibraries({"story/", "app/"})},
      {"story/player/", withLibraries({"story/levels/", "rpg/", "app/"})},
      {"story/", withLibraries({"rpg/", "app/"})},
      {"app/", kLibraryHeaders},
  };
}

struct Include {
  std::string file;  // relative to the source folder
  int line;
  std::string path;
};

// Collects the includes of one folder with their line numbers. A missing folder gives an empty
// list, where the directory iterator would throw.
std::vector<Include> includesUnder(const fs::path& root, const std::string& folder) {
  std::vector<Include> out;
  const fs::path dir = root / folder;
  if (!fs::exists(dir)) return out;
  // Accepts both quotes and angle brackets, and blanks around the hash sign; the captured group is
  // the bare path. An include behind comment slashes doesn't match, since only blanks may come
  // before the hash.
  const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
      std::smatch m;
      if (std::regex_search(text, m, include))
        out.push_back({fs::relative(entry.path(), root).string(), n, m[1].str()});
    }
  }
  return out;
}

// A string shorter than the prefix compares as unequal, so "rpg/" doesn't start with "rpg/items/".
bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The first rule whose folder holds the file: the most specific folders come first.
const Rule* ruleFor(const std::vector<Rule>& all, const std::string& file) {
  // The result points into the caller's vector, which must outlive it; both tests keep the table
  // in a local for that reason.
  for (const Rule& r : all)
    if (startsWith(file, r.folder)) return &r;
  return nullptr;
}

TEST(DependencyTest, EveryIncludeFollowsTheDirections) {
  const fs::path root = GAME_SOURCE_DIR;
  const std::vector<Rule> all = rules();
  std::vector<std::string> broken;
  // Counts the includes examined. With a wrong source folder nothing would be scanned and the list
  // of broken ones would be empty, so the test would pass without having checked anything.
  int seen = 0;
  for (const char* folder : {"platform", "common", "rpg", "story", "app"}) {
    for (const Include& inc : includesUnder(root, folder)) {
      ++seen;
      const Rule* rule = ruleFor(all, inc.file);
      if (!rule) continue;
      // There is no stop at the first match, so one include can be listed more than once:
      // "BulletCollision/x.h" matches both "Bullet" and "BulletCollision/".
      for (const std::string& prefix : rule->forbidden)
        if (startsWith(inc.path, prefix)) broken.push_back(inc.file + ":" + std::to_string(inc.line) + " includes " + inc.path);
    }
  }
  EXPECT_GT(seen, 0) << "no sources found under " << root;
  // Violations are gathered first and printed together, so one run shows them all.
  EXPECT_TRUE(broken.empty()) << [&] {
    std::string s;
    for (const auto& b : broken) s += b + "\n";
    return s;
  }();
}

// The rule table itself: each forbidden pair is caught, each allowed pair passes.
TEST(DependencyTest, TheRulesCatchEachForbiddenDirection) {
  const std::vector<Rule> all = rules();
  struct Case {
    const char* file;
    const char* include;
    bool allowed;
  };
  const Case cases[] = {
      {"platform/core/World.cpp", "platform/core/Object.h", true},
      {"platform/physics/detail/Simulation.cpp", "btBulletDynamicsCommon.h", true},
      {"platform/core/World.cpp", "common/Tags.h", false},
      {"common/fighters/StatBlock.cpp", "platform/core/World.h", true},
      {"common/fighters/StatBlock.cpp", "rpg/fighters/stats/Status.h", false},
      {"common/saves/SaveKeys.cpp", "nlohmann/json.hpp", false},
      {"rpg/saves/keys/TempSave.cpp", "rpg/items/inventory/Inventory.h", true},
      {"rpg/items/inventory/Inventory.cpp", "rpg/fighters/stats/Status.h", true},
      {"rpg/items/inventory/Inventory.cpp", "rpg/saves/quests/QuestStat.h", false},
      {"rpg/fighters/stats/Status.cpp", "rpg/items/inventory/Inventory.h", false},
      {"rpg/fighters/stats/Status.cpp", "story/player/StatusC.h", false},
      {"story/levels/QuestManager.cpp", "story/player/StatusC.h", true},
      {"story/player/StatusC.cpp", "story/levels/QuestManager.h", false},
      {"story/player/StatusC.cpp", "rpg/fighters/stats/Status.h", false},
      {"story/player/StatusC.cpp", "glm/glm.hpp", false},
      {"app/Runner.cpp", "rpg/saves/SaveTypes.h", true},
      {"app/Runner.cpp", "BulletCollision/btCollisionWorld.h", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " -> " + c.include);
    const Rule* rule = ruleFor(all, c.file);
    ASSERT_NE(rule, nullptr);
    bool allowed = true;
    for (const std::string& prefix : rule->forbidden) allowed &= !startsWith(c.include, prefix);
    EXPECT_EQ(allowed, c.allowed);
  }
}

}  // namespace
