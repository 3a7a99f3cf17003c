#include "platform/core/PrefStore.h"
#include "platform/io/FilePrefs.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/io/TextFile.h"

namespace fs = std::filesystem;
using engine::Console;
using engine::FilePrefs;
using engine::PrefStore;

namespace {

std::string readFile(const fs::path& p) {
  std::string text;
  EXPECT_TRUE(engine::readTextFile(p, text)) << p;
  return text;
}

void writeFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

// Names in a folder, to show what a save left behind.
std::set<std::string> namesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

// While alive, files this process writes stop at `bytes`, as on a full disk: a write past it
// fails instead of raising SIGXFSZ. (Unlike a read-only folder, this also holds for root.)
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

class FilePrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    file = dir / "prefs.json";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // What a fresh start would read from the file (a good file: reading it changes nothing).
  PrefStore::Value stored(const std::string& key) const {
    Console c;
    FilePrefs p(file, c);
    EXPECT_TRUE(c.lines().empty());
    auto it = p.values().find(key);
    return it == p.values().end() ? PrefStore::Value{} : it->second;
  }
  bool storedHas(const std::string& key) const {
    Console c;
    return FilePrefs(file, c).hasKey(key);
  }

  fs::path dir, file;
  Console console;
};

TEST_F(FilePrefsTest, MissingFileIsAnEmptyStoreAndNothingIsWrittenUntilAChange) {
  FilePrefs prefs(file, console);
  EXPECT_EQ(prefs.getInt("Quest"), 0);
  EXPECT_EQ(prefs.getFloat("Volume"), 0.0f);
  EXPECT_EQ(prefs.getString("Name"), "");
  EXPECT_FALSE(prefs.hasKey("Quest"));
  prefs.flush(0, true);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(console.lines().empty());
}

TEST_F(FilePrefsTest, DefaultPathFollowsTheDataFolder) {
  struct Case {
    const char* xdg;  // null: unset
    const char* home;
    fs::path expected;
  };
  const Case cases[] = {
      {"/data/xdg", "/home/ana", "/data/xdg/TessalyGame/prefs.json"},
      {nullptr, "/home/ana", "/home/ana/.local/share/TessalyGame/prefs.json"},
      {"", "/home/ana", "/home/ana/.local/share/TessalyGame/prefs.json"},
      {"relative/xdg", "/home/ana", "/home/ana/.local/share/TessalyGame/prefs.json"},
      {nullptr, nullptr, "prefs.json"},
  };
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  auto put = [](const char* name, const char* v) { v ? setenv(name, v, 1) : unsetenv(name); };
  const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
  for (const Case& c : cases) {
    put("XDG_DATA_HOME", c.xdg);
    put("HOME", c.home);
    EXPECT_EQ(FilePrefs::defaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  put("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
  put("HOME", home ? home->c_str() : nullptr);
}

TEST_F(FilePrefsTest, EveryTypeRoundTripsThroughTheFile) {
  file = dir / "new" / "folders" / "prefs.json";  // made on the first write
  const std::string text = "Tessaly \u00e9\u00df \u65e5\u672c \U0001F42F \"quoted\" \\ line\nbreak";
  {
    FilePrefs prefs(file, console);
    prefs.setInt("Quest", 7);
    prefs.setInt("Low", std::numeric_limits<int>::min());
    prefs.setInt("High", std::numeric_limits<int>::max());
    prefs.setFloat("Two", 2.0f);
    prefs.setFloat("Tenth", 0.1f);
    prefs.setFloat("Tiny", std::numeric_limits<float>::denorm_min());
    prefs.setFloat("Big", -std::numeric_limits<float>::max());
    prefs.setFloat("Inf", std::numeric_limits<float>::infinity());
    prefs.setFloat("Nan", std::numeric_limits<float>::quiet_NaN());
    prefs.setString("Name", text);
    prefs.setString("Empty", "");
    prefs.flush(0, true);
  }
  ASSERT_TRUE(fs::exists(file));
  EXPECT_FALSE(fs::exists(FilePrefs(file, console).tempPath()));

  EXPECT_EQ(stored("Quest"), PrefStore::Value(7));
  EXPECT_EQ(stored("Low"), PrefStore::Value(std::numeric_limits<int>::min()));
  EXPECT_EQ(stored("High"), PrefStore::Value(std::numeric_limits<int>::max()));
  // A float with a whole value stays a float.
  EXPECT_EQ(stored("Two"), PrefStore::Value(2.0f));
  EXPECT_EQ(stored("Tenth"), PrefStore::Value(0.1f));
  EXPECT_EQ(stored("Tiny"), PrefStore::Value(std::numeric_limits<float>::denorm_min()));
  EXPECT_EQ(stored("Big"), PrefStore::Value(-std::numeric_limits<float>::max()));
  EXPECT_EQ(stored("Inf"), PrefStore::Value(std::numeric_limits<float>::infinity()));
  PrefStore::Value nan = stored("Nan");
  ASSERT_TRUE(std::holds_alternative<float>(nan));
  EXPECT_TRUE(std::isnan(std::get<float>(nan)));
  EXPECT_EQ(stored("Name"), PrefStore::Value(text));
  EXPECT_EQ(stored("Empty"), PrefStore::Value(std::string()));
  EXPECT_TRUE(console.lines().empty());
}

TEST_F(FilePrefsTest, TextThatIsNotUtf8IsSavedWithReplacementCharacters) {
  {
    FilePrefs prefs(file, console);
    prefs.setInt("Quest", 2);
    prefs.setString("Name", "ok\xff");
    prefs.flush(0, true);
  }
  EXPECT_EQ(stored("Quest"), PrefStore::Value(2));
  EXPECT_EQ(stored("Name"), PrefStore::Value(std::string("ok\xef\xbf\xbd")));
}

TEST_F(FilePrefsTest, DeletesAndUnflushedWritesReachTheFileWhenTheStoreCloses) {
  {
    FilePrefs prefs(file, console);
    prefs.setInt("Keep", 1);
    prefs.setInt("Drop", 2);
    prefs.flush(0, true);
    prefs.deleteKey("Drop");
    prefs.setString("Late", "x");
  }
  EXPECT_TRUE(storedHas("Keep"));
  EXPECT_FALSE(storedHas("Drop"));
  EXPECT_TRUE(storedHas("Late"));
}

TEST_F(FilePrefsTest, WritesAtMostOnceASecondUnlessForced) {
  FilePrefs prefs(file, console);
  prefs.setInt("A", 1);
  prefs.flush(10.0, false);
  EXPECT_TRUE(storedHas("A"));

  prefs.setInt("B", 2);
  prefs.flush(10.5, false);
  EXPECT_FALSE(storedHas("B")) << "a second write within a second waits";
  prefs.flush(10.99, false);
  EXPECT_FALSE(storedHas("B"));
  prefs.flush(11.0, false);
  EXPECT_TRUE(storedHas("B"));

  prefs.setInt("C", 3);
  prefs.flush(11.2, true);
  EXPECT_TRUE(storedHas("C")) << "scene load, pause and quit write at once";

  // Nothing changed: no write, even forced.
  fs::remove(file);
  prefs.flush(20.0, true);
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(FilePrefsTest, ALeftoverTempFileFromAnInterruptedWriteIsHarmless) {
  writeFile(file, R"({"int": {"Quest": 4}})");
  FilePrefs prefs(file, console);
  writeFile(prefs.tempPath(), R"({"int": {"Quest": 9)");  // a write cut short
  EXPECT_EQ(prefs.getInt("Quest"), 4);
  EXPECT_EQ(stored("Quest"), PrefStore::Value(4));

  prefs.setInt("Quest", 5);
  prefs.flush(0, true);
  EXPECT_EQ(stored("Quest"), PrefStore::Value(5));
  EXPECT_FALSE(fs::exists(prefs.tempPath()));
  EXPECT_TRUE(console.lines().empty());
}

TEST_F(FilePrefsTest, NothingLeftAtTheTempNameRedirectsOrBlocksASave) {
  struct Case {
    const char* left;
    void (*make)(const fs::path& tmp, const fs::path& other);
    bool tmpStays;  // a folder is not ours to remove
  };
  const Case cases[] = {
      {"a link to another file", [](const fs::path& tmp, const fs::path& other) {
         writeFile(other, "someone else's");
         fs::create_symlink(other, tmp);
       }, false},
      {"a link to nothing yet", [](const fs::path& tmp, const fs::path& other) { fs::create_symlink(other, tmp); },
       false},
      {"a link to a folder", [](const fs::path& tmp, const fs::path& other) {
         fs::create_directory(other);
         fs::create_symlink(other, tmp);
       }, false},
      {"an empty folder", [](const fs::path& tmp, const fs::path&) { fs::create_directory(tmp); }, true},
      {"a folder with a file in it", [](const fs::path& tmp, const fs::path&) {
         fs::create_directory(tmp);
         writeFile(tmp / "inside", "kept");
       }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    fs::remove_all(dir);
    fs::create_directory(dir);
    const fs::path other = dir / "other";
    writeFile(file, R"({"int": {"Quest": 4}})");
    console.clear();
    FilePrefs prefs(file, console);
    c.make(prefs.tempPath(), other);
    const bool otherExisted = fs::exists(fs::symlink_status(other));
    const std::string otherText = fs::is_regular_file(other) ? readFile(other) : "";

    for (int quest : {5, 6}) {  // the second save finds what the first one left
      prefs.setInt("Quest", quest);
      prefs.flush(0, true);
      EXPECT_EQ(stored("Quest"), PrefStore::Value(quest));
    }
    EXPECT_TRUE(console.lines().empty());
    EXPECT_EQ(fs::exists(fs::symlink_status(other)), otherExisted) << "nothing made through the link";
    if (fs::is_regular_file(other)) {
      EXPECT_EQ(readFile(other), otherText) << "the link's file untouched";
    }
    if (fs::is_directory(other)) {
      EXPECT_TRUE(fs::is_empty(other));
    }

    std::set<std::string> expected = {"prefs.json"};
    if (otherExisted) expected.insert("other");
    if (c.tmpStays) expected.insert("prefs.json.tmp");
    EXPECT_EQ(namesIn(dir), expected) << "no temp left behind";
    if (fs::is_directory(prefs.tempPath()) && !fs::is_empty(prefs.tempPath())) {
      EXPECT_EQ(readFile(prefs.tempPath() / "inside"), "kept");
    }
  }
}

TEST_F(FilePrefsTest, AFailedWriteKeepsTheOldFileAndIsReportedOnce) {
  writeFile(file, R"({"int": {"Quest": 4}})");
  const std::string before = readFile(file);
  FilePrefs prefs(file, console);

  prefs.setInt("Quest", 5);
  {
    FileSizeLimit diskFull(8);
    prefs.flush(0, true);
    prefs.flush(2, false);
    prefs.flush(4, true);
  }
  EXPECT_EQ(readFile(file), before);
  EXPECT_EQ(stored("Quest"), PrefStore::Value(4));
  EXPECT_EQ(namesIn(dir), std::set<std::string>{"prefs.json"}) << "the part-written temp is removed";
  ASSERT_EQ(console.lines().size(), 1u);
  EXPECT_NE(console.lines()[0].find("Preferences not saved to " + file.string()), std::string::npos)
      << console.lines()[0];
  EXPECT_EQ(prefs.getInt("Quest"), 5) << "the game goes on with its own values";

  // The change is still pending and goes out once the write can succeed.
  prefs.flush(6, false);
  EXPECT_EQ(stored("Quest"), PrefStore::Value(5));
}

TEST_F(FilePrefsTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
  using namespace std::string_literals;
  const std::string contents[] = {
      "not json s3cr3t",
      "",
      R"({"int": {"Quest": 3)",
      R"([1, 2, 3])",
      R"("s3cr3t")",
      R"({"Quest": 3})",
      R"({"int": [3]})",
      R"({"int": {"Quest": [3]}})",
      R"({"int": {"Quest": {"value": 3}}})",
      R"({"int": {"Quest": 1.5}})",
      R"({"int": {"Quest": 3000000000}})",
      R"({"int": {"Quest": "s3cr3t"}})",
      R"({"float": {"Volume": "s3cr3t"}})",
      R"({"float": {"Volume": 1e300}})",
      R"({"float": {"Volume": null}})",
      R"({"text": {"Name": 5}})",
      R"({"int": {"Quest": 3}, "text": {"Quest": "three"}})",
      // Whatever follows the value, a NUL included, is damage too: it is not dropped unseen.
      R"({"int": {"Quest": 3}} s3cr3t)",
      R"({"int": {"Quest": 3}}{"int": {"Quest": 4}})",
      "{\"int\": {\"Quest\": 3}}\x01"s,
      "{\"int\": {\"Quest\": 3}}\0"s,
      "{\"int\": {\"Quest\": 3}}\n\0\0\0\0"s,
      "{\"int\": {\"Quest\": 3}}\0s3cr3t"s,
      "{\"text\": {\"Name\": \"s3\0cr3t\"}}"s,
      "\0"s,
  };
  for (const std::string& content : contents) {
    SCOPED_TRACE(testing::PrintToString(content));
    fs::remove_all(dir);
    fs::create_directory(dir);
    writeFile(file, content);
    console.clear();

    FilePrefs prefs(file, console);
    EXPECT_TRUE(prefs.values().empty());
    EXPECT_FALSE(fs::exists(file));
    fs::path aside = file;
    aside += ".damaged";
    EXPECT_EQ(readFile(aside), content);
    ASSERT_EQ(console.lines().size(), 1u);
    const std::string& line = console.lines()[0];
    EXPECT_NE(line.find("Preferences file " + file.string() + " cannot be read"), std::string::npos) << line;
    EXPECT_NE(line.find(aside.string()), std::string::npos) << line;
    EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << "values never reach the console: " << line;

    // The game goes on and saves a fresh file.
    prefs.setInt("Quest", 1);
    prefs.flush(0, true);
    EXPECT_EQ(stored("Quest"), PrefStore::Value(1));
  }
}

TEST_F(FilePrefsTest, WhiteSpaceAfterTheValueIsFine) {
  const std::string text = "{\"int\": {\"Quest\": 3}} \r\n\t\n\n";
  writeFile(file, text);
  EXPECT_EQ(stored("Quest"), PrefStore::Value(3));
  EXPECT_EQ(readFile(file), text);
}

TEST_F(FilePrefsTest, AnEarlierDamagedFileIsNotOverwritten) {
  auto aside = [this](int n) {
    fs::path p = file;
    p += n == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(n);
    return p;
  };
  // Names already taken are skipped, a link to nothing and a folder included.
  fs::create_symlink(dir / "nowhere", aside(7));
  fs::create_directory(aside(50));
  const int copies = 120;  // well past the hundred where the newest used to be lost
  std::vector<fs::path> where;
  for (int i = 1; i <= copies; ++i) {
    writeFile(file, "copy " + std::to_string(i));
    console.clear();
    { FilePrefs prefs(file, console); }
    ASSERT_EQ(console.lines().size(), 1u);
    const int n = i < 7 ? i : i < 49 ? i + 1 : i + 2;
    EXPECT_NE(console.lines()[0].find(aside(n).string() + " and"), std::string::npos) << console.lines()[0];
    where.push_back(aside(n));
  }
  for (int i = 1; i <= copies; ++i) EXPECT_EQ(readFile(where[i - 1]), "copy " + std::to_string(i));
  EXPECT_TRUE(fs::is_symlink(aside(7)));
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
  EXPECT_TRUE(fs::is_directory(aside(50)));
  EXPECT_TRUE(fs::is_empty(aside(50)));
}

}  // namespace
