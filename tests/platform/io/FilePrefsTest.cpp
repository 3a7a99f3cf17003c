#include "platform/core/PrefStore.h"
#include "platform/io/FilePrefs.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "platform/io/TextFile.h"

namespace fs = std::filesystem;
using engine::Console;
using engine::FilePrefs;
using engine::PrefStore;

namespace {

// A failed read marks the test as failed but does not stop it, so the caller goes on with whatever
// the text holds.
std::string readFile(const fs::path& p) {
  std::string text;
  EXPECT_TRUE(engine::readTextFile(p, text)) << p;
  return text;
}

// Binary mode and the string's own length put the bytes down as given, NULs and line ends
// included. An existing file is replaced.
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

// The file a path ends at through its links (the path itself when they go round).
fs::path followed(const fs::path& p) {
  std::error_code ec;
  fs::path target = fs::weakly_canonical(p, ec);
  return ec ? p : target;
}

// A save as the world makes it at a scene load, waited for.
void save(FilePrefs& prefs) {
  prefs.flush(true);
  prefs.settle();
}

// While alive, files this process writes stop at `bytes`, as on a full disk: a write past it
// fails instead of raising SIGXFSZ. (Unlike a read-only folder, this also holds for root.)
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // The signal is ignored before the limit drops, because its default action ends the process.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit is lowered. The hard one stays as it was, so the destructor can raise
    // the soft limit again without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit is lifted before the old handler returns; the other way round, a write in between
    // could still raise the signal with its default action.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  // A copy would restore the limit and the handler a second time, perhaps while another limit is
  // in force.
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
    // mkdtemp() writes the chosen name over the X characters in place, so it needs the string's
    // own buffer, and the pattern holds the real folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    file = dir / "prefs.json";
  }
  void TearDown() override {
    std::error_code ec;
    // The overload with an error code does not throw, so a failed clean-up does not fail the test.
    fs::remove_all(dir, ec);
  }
  // What a fresh start would read from the file (a good file: reading it changes nothing).
  PrefStore::Value stored(const std::string& key) const {
    // A console of its own keeps messages from this read out of the fixture's console, whose lines
    // the tests count.
    Console c;
    FilePrefs p(file, c);
    EXPECT_TRUE(c.lines().empty());
    auto it = p.values().find(key);
    // A missing key comes back as a default Value, so a test that has to tell missing from present
    // uses storedHas().
    return it == p.values().end() ? PrefStore::Value{} : it->second;
  }
  bool storedHas(const std::string& key) const {
    Console c;
    return FilePrefs(file, c).hasKey(key);
  }

  // The store's clock, which the test moves.
  FilePrefs::Clock clock() {
    return [this] { return now; };
  }

  fs::path dir, file;
  Console console;
  double now = 0;
};

TEST_F(FilePrefsTest, MissingFileIsAnEmptyStoreAndNothingIsWrittenUntilAChange) {
  FilePrefs prefs(file, console);
  EXPECT_EQ(prefs.getInt("Quest"), 0);
  EXPECT_EQ(prefs.getFloat("Volume"), 0.0f);
  EXPECT_EQ(prefs.getString("Name"), "");
  EXPECT_FALSE(prefs.hasKey("Quest"));
  save(prefs);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(console.lines().empty());
}

TEST_F(FilePrefsTest, DefaultPathFollowsTheDataFolder) {
  struct Case {
    const char* xdg;  // null: unset
    const char* home;
    fs::path expected;
  };
  // XDG_DATA_HOME counts only when it holds an absolute path: unset, empty and relative values
  // fall back to .local/share under HOME. With neither variable set, the result is a bare file
  // name in the working directory.
  const Case cases[] = {
      {"/data/xdg", "/home/ana", "/data/xdg/TessalyGame/prefs.json"},
      {nullptr, "/home/ana", "/home/ana/.local/share/TessalyGame/prefs.json"},
      {"", "/home/ana", "/home/ana/.local/share/TessalyGame/prefs.json"},
      {"relative/xdg", "/home/ana", "/home/ana/.local/share/TessalyGame/prefs.json"},
      {nullptr, nullptr, "prefs.json"},
  };
  // Copies the value into a string, because the pointer from getenv() may no longer hold after the
  // setenv() calls below. An empty optional means the variable was unset, which differs from set
  // but empty.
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
  // The environment belongs to the whole process, so both variables go back to what they were
  // before other tests run. The loop uses EXPECT rather than ASSERT, so a mismatch still gets
  // here.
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
    save(prefs);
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
    save(prefs);
  }
  EXPECT_EQ(stored("Quest"), PrefStore::Value(2));
  EXPECT_EQ(stored("Name"), PrefStore::Value(std::string("ok\xef\xbf\xbd")));
}

TEST_F(FilePrefsTest, DeletesAndUnflushedWritesReachTheFileWhenTheStoreCloses) {
  {
    FilePrefs prefs(file, console);
    prefs.setInt("Keep", 1);
    prefs.setInt("Drop", 2);
    save(prefs);
    prefs.deleteKey("Drop");
    prefs.setString("Late", "x");
  }
  EXPECT_TRUE(storedHas("Keep"));
  EXPECT_FALSE(storedHas("Drop"));
  EXPECT_TRUE(storedHas("Late"));
}

TEST_F(FilePrefsTest, WritesAtMostOnceASecondOfRealTimeUnlessForced) {
  now = 10.0;
  FilePrefs prefs(file, console, clock());
  auto flushAt = [&](double t, bool force) {
    now = t;
    prefs.flush(force);
    prefs.settle();
  };
  prefs.setInt("A", 1);
  flushAt(10.0, false);
  EXPECT_TRUE(storedHas("A"));

  prefs.setInt("B", 2);
  flushAt(10.5, false);
  EXPECT_FALSE(storedHas("B")) << "a second write within a second waits";
  flushAt(10.99, false);
  EXPECT_FALSE(storedHas("B"));
  flushAt(11.0, false);
  EXPECT_TRUE(storedHas("B"));

  prefs.setInt("C", 3);
  flushAt(11.2, true);
  EXPECT_TRUE(storedHas("C")) << "scene load, pause and quit write at once";

  // Nothing changed: no write, even forced.
  fs::remove(file);
  flushAt(20.0, true);
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(FilePrefsTest, GameTimeDoesNotDriveTheWrites) {
  // Ten seconds of frames run in no time at all, as a headless run does: one write.
  auto world = std::make_unique<engine::World>();
  world->setPrefs(std::make_unique<FilePrefs>(file, world->console(), clock()));
  for (int frame = 0; frame < 600; ++frame) {
    world->prefs().setInt("Frame", frame);
    world->step();
    world->prefs().settle();
  }
  EXPECT_EQ(stored("Frame"), PrefStore::Value(0));
  world.reset();
  EXPECT_EQ(stored("Frame"), PrefStore::Value(599)) << "the game waits for the last write at exit";
}

TEST_F(FilePrefsTest, ALeftoverTempFileFromAnInterruptedWriteIsHarmless) {
  writeFile(file, R"({"int": {"Quest": 4}})");
  FilePrefs prefs(file, console);
  writeFile(prefs.tempPath(), R"({"int": {"Quest": 9)");  // a write cut short
  EXPECT_EQ(prefs.getInt("Quest"), 4);
  EXPECT_EQ(stored("Quest"), PrefStore::Value(4));

  prefs.setInt("Quest", 5);
  save(prefs);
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
      save(prefs);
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
  FilePrefs prefs(file, console, clock());

  prefs.setInt("Quest", 5);
  {
    FileSizeLimit diskFull(8);
    for (auto [t, force] : {std::pair{0.0, true}, {2.0, false}, {4.0, true}}) {
      now = t;
      prefs.flush(force);
      prefs.settle();
    }
  }
  EXPECT_EQ(readFile(file), before);
  EXPECT_EQ(stored("Quest"), PrefStore::Value(4));
  EXPECT_EQ(namesIn(dir), std::set<std::string>{"prefs.json"}) << "the part-written temp is removed";
  ASSERT_EQ(console.lines().size(), 1u);
  EXPECT_NE(console.lines()[0].find("Preferences not saved to " + file.string()), std::string::npos)
      << console.lines()[0];
  EXPECT_EQ(prefs.getInt("Quest"), 5) << "the game goes on with its own values";

  // The change is still pending and goes out once the write can succeed.
  now = 6;
  prefs.flush(false);
  prefs.settle();
  EXPECT_EQ(stored("Quest"), PrefStore::Value(5));
}

TEST_F(FilePrefsTest, AFileThatCannotBeReadAtAllIsMovedAsideAndTheStoreStartsEmpty) {
  using namespace std::string_literals;
  const std::string contents[] = {
      "not json s3cr3t",
      "",
      R"({"int": {"Quest": 3)",
      R"([1, 2, 3])",
      R"("s3cr3t")",
      R"(null)",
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
    save(prefs);
    EXPECT_EQ(stored("Quest"), PrefStore::Value(1));
  }
}

TEST_F(FilePrefsTest, WhiteSpaceAfterTheValueIsFine) {
  const std::string text = "{\"int\": {\"Quest\": 3}} \r\n\t\n\n";
  writeFile(file, text);
  EXPECT_EQ(stored("Quest"), PrefStore::Value(3));
  // The text is unchanged, so the file was neither moved aside nor written again in a tidier form.
  EXPECT_EQ(readFile(file), text);
}

TEST_F(FilePrefsTest, AnEarlierDamagedFileIsNotOverwritten) {
  // The first copy has no number; later ones count from 2, as in prefs.json.damaged-2.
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
    // Works out the name copy i should get. Up to 6 it is i itself; 7 is taken by the link, so
    // copy 7 goes to 8 and copy 48 to 49; 50 is taken by the folder, so copy 49 goes to 51 and
    // copy 120 to 122.
    const int n = i < 7 ? i : i < 49 ? i + 1 : i + 2;
    // The " and" after the name makes the match exact: without it, the name ending in -12 would
    // also be found in a line about -120.
    EXPECT_NE(console.lines()[0].find(aside(n).string() + " and"), std::string::npos) << console.lines()[0];
    where.push_back(aside(n));
  }
  // All copies are read again at the end, so a later move that replaced an earlier copy is caught.
  for (int i = 1; i <= copies; ++i) EXPECT_EQ(readFile(where[i - 1]), "copy " + std::to_string(i));
  EXPECT_TRUE(fs::is_symlink(aside(7)));
  // The link's target was never created, so nothing was written through the link.
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
  EXPECT_TRUE(fs::is_directory(aside(50)));
  EXPECT_TRUE(fs::is_empty(aside(50)));
}

// What a path can name, and what a file can hold beside sound entries.
TEST_F(FilePrefsTest, EverySoundEntryIsKeptAndNothingButAFileIsTouched) {
  using Values = std::map<std::string, PrefStore::Value>;
  struct Case {
    std::string what;
    // Makes what the path names inside dir and returns the path to open.
    std::function<fs::path(const fs::path& dir)> make;
    bool usable;
    Values kept;
    std::vector<std::string> dropped;  // the entries named, one console line each, in order
    std::string damaged = {};          // where the damaged file is kept, in dir
  };
  auto holding = [](std::string text) {
    return [text](const fs::path& d) {
      writeFile(d / "prefs.json", text);
      return d / "prefs.json";
    };
  };
  const Values progress = {{"SavedQuest", 5}, {"TotalScore", 2000}};
  std::vector<Case> cases;
  for (const char* bad : {R"("s3cr3t")", "2.5", "99999999999", "-3000000000", "null", "[3]", R"({"v": 3})", "true"}) {
    cases.push_back({std::string("a bad quest number ") + bad,
                     holding(std::string(R"({"int": {"Quest": )") + bad + R"(, "SavedQuest": 5, "TotalScore": 2000}})"),
                     true, progress, {R"(key "Quest" in section "int" is not a 32-bit whole number)"},
                     "prefs.json.damaged"});
  }
  cases.push_back({"bad numbers and texts in every section",
                   holding(R"({"float": {"Volume": "s3cr3t", "Music": 0.5, "Far": 1e300, "Gone": null},
                               "int": {"SavedQuest": 5},
                               "text": {"Name": 5, "Town": "Ana"}})"),
                   true, {{"Music", 0.5f}, {"SavedQuest", 5}, {"Town", std::string("Ana")}},
                   {R"(key "Far" in section "float" is not a single-precision number)",
                    R"(key "Gone" in section "float" is not a single-precision number)",
                    R"(key "Volume" in section "float" is not a single-precision number)",
                    R"(key "Name" in section "text" is not a text)"},
                   "prefs.json.damaged"});
  cases.push_back({"a key in two sections keeps the first",
                   holding(R"({"int": {"Quest": 3}, "text": {"Quest": "s3cr3t", "Name": "Ana"}})"), true,
                   {{"Quest", 3}, {"Name", std::string("Ana")}},
                   {R"(key "Quest" in section "text" is in another section too)"}, "prefs.json.damaged"});
  cases.push_back({"an unknown section and one that is not an object",
                   holding(R"({"string": {"Name": "s3cr3t"}, "text": [1], "int": {"Quest": 3}})"), true,
                   {{"Quest", 3}}, {R"(unknown section "string")", R"(section "text" is not an object)"},
                   "prefs.json.damaged"});
  cases.push_back({"a hostile key name",
                   holding("{\"int\": {\"Q\\n" + std::string(200, 'x') + "\": 1.5, \"Quest\": 3}}"), true,
                   {{"Quest", 3}}, {"key \"Q\\n" + std::string(62, 'x') + "...\" in section \"int\""},
                   "prefs.json.damaged"});
  cases.push_back({"nothing sound", holding(R"({"int": {"Quest": 1.5}})"), true, {},
                   {R"(key "Quest" in section "int")"}, "prefs.json.damaged"});
  cases.push_back({"a folder", [](const fs::path& d) {
                     fs::create_directory(d / "prefs.json");
                     writeFile(d / "prefs.json" / "source.cpp", "kept");
                     return d / "prefs.json";
                   }, false, {}, {}});
  cases.push_back({"a device", [](const fs::path&) { return fs::path("/dev/null"); }, false, {}, {}});
  cases.push_back({"a socket", [](const fs::path& d) {
                     const fs::path p = d / "prefs.json";
                     const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                     sockaddr_un address{};
                     address.sun_family = AF_UNIX;
                     std::snprintf(address.sun_path, sizeof address.sun_path, "%s", p.c_str());
                     EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << p;
                     ::close(fd);
                     return p;
                   }, false, {}, {}});
  cases.push_back({"a link to a folder", [](const fs::path& d) {
                     fs::create_directory(d / "folder");
                     fs::create_symlink("folder", d / "prefs.json");
                     return d / "prefs.json";
                   }, false, {}, {}});
  cases.push_back({"a loop of links", [](const fs::path& d) {
                     fs::create_symlink("b", d / "prefs.json");
                     fs::create_symlink("prefs.json", d / "b");
                     return d / "prefs.json";
                   }, false, {}, {}});
  cases.push_back({"a link to a file elsewhere", [](const fs::path& d) {
                     fs::create_directory(d / "dotfiles");
                     writeFile(d / "dotfiles" / "prefs.json", R"({"int": {"SavedQuest": 5, "TotalScore": 2000}})");
                     fs::create_symlink(d / "dotfiles" / "prefs.json", d / "prefs.json");
                     return d / "prefs.json";
                   }, true, progress, {}});
  cases.push_back({"a link to a link", [](const fs::path& d) {
                     fs::create_directory(d / "dotfiles");
                     writeFile(d / "dotfiles" / "real.json", R"({"int": {"SavedQuest": 5, "TotalScore": 2000}})");
                     fs::create_symlink("real.json", d / "dotfiles" / "prefs.json");
                     fs::create_symlink("dotfiles/prefs.json", d / "prefs.json");
                     return d / "prefs.json";
                   }, true, progress, {}});
  cases.push_back({"a link to nothing yet", [](const fs::path& d) {
                     fs::create_directory(d / "dotfiles");
                     fs::create_symlink("dotfiles/prefs.json", d / "prefs.json");
                     return d / "prefs.json";
                   }, true, {}, {}});
  cases.push_back({"a link to a file with a bad entry", [](const fs::path& d) {
                     fs::create_directory(d / "dotfiles");
                     writeFile(d / "dotfiles" / "prefs.json",
                               R"({"int": {"Quest": "s3cr3t", "SavedQuest": 5, "TotalScore": 2000}})");
                     fs::create_symlink("dotfiles/prefs.json", d / "prefs.json");
                     return d / "prefs.json";
                   }, true, progress, {R"(key "Quest" in section "int")"}, "dotfiles/prefs.json.damaged"});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directory(dir);
    const fs::path path = c.make(dir);
    const bool link = fs::is_symlink(path);
    fs::path target = followed(path);
    std::error_code ec;  // a loop of links cannot be followed
    std::string before;
    if (fs::is_regular_file(target, ec)) before = readFile(target);
    const auto typeBefore = fs::symlink_status(target).type();
    const auto namesBefore = namesIn(dir);
    console.clear();
    {
      FilePrefs prefs(path, console);
      EXPECT_EQ(prefs.usable(), c.usable);
      EXPECT_EQ(Values(prefs.values().begin(), prefs.values().end()), c.kept);
      for (const std::string& line : console.lines())
        EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << "values never reach the console: " << line;
      if (!c.usable) {
        ASSERT_EQ(console.lines().size(), 1u);
        EXPECT_NE(console.lines()[0].find("Preferences file " + path.string() + " is "), std::string::npos)
            << console.lines()[0];
        EXPECT_NE(console.lines()[0].find(", not a file"), std::string::npos) << console.lines()[0];
      } else if (c.dropped.empty()) {
        EXPECT_TRUE(console.lines().empty());
      } else {
        ASSERT_EQ(console.lines().size(), c.dropped.size() + 1);
        EXPECT_NE(console.lines()[0].find("moved it to " + (dir / c.damaged).string()), std::string::npos)
            << console.lines()[0];
        for (std::size_t i = 0; i < c.dropped.size(); ++i) {
          const std::string& line = console.lines()[i + 1];
          EXPECT_NE(line.find(c.dropped[i]), std::string::npos) << line;
          EXPECT_NE(line.find("dropped it"), std::string::npos) << line;
        }
      }
      if (!c.damaged.empty()) {
        EXPECT_EQ(readFile(dir / c.damaged), before) << "the damaged copy is kept";
      }
      // What was sound is on disk again before any change.
      if (!c.kept.empty()) {
        prefs.settle();
        Console reread;
        FilePrefs again(path, reread);
        EXPECT_EQ(Values(again.values().begin(), again.values().end()), c.kept);
        EXPECT_TRUE(reread.lines().empty());
      }
      prefs.setInt("Played", 1);
      save(prefs);
      EXPECT_EQ(console.lines().size(), c.usable ? c.dropped.size() + (c.dropped.empty() ? 0 : 1) : 1u)
          << "saving says nothing more";
    }
    if (!c.usable) {
      EXPECT_EQ(namesIn(dir), namesBefore) << "nothing moved or made";
      EXPECT_EQ(fs::symlink_status(target).type(), typeBefore);
      if (fs::is_directory(target, ec) && fs::exists(target / "source.cpp")) {
        EXPECT_EQ(readFile(target / "source.cpp"), "kept");
      }
      continue;
    }
    EXPECT_EQ(fs::is_symlink(path), link) << "a link stays a link";
    target = followed(path);
    ASSERT_TRUE(fs::is_regular_file(target));
    Console reread;
    FilePrefs after(path, reread);
    EXPECT_TRUE(reread.lines().empty());
    Values expected = c.kept;
    expected["Played"] = 1;
    EXPECT_EQ(Values(after.values().begin(), after.values().end()), expected);
    for (const auto& entry : fs::recursive_directory_iterator(dir))
      EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

// The child saves until it is killed: the filler makes every write long enough to be cut short.
[[noreturn]] void saveUntilKilled(const fs::path& file, int round, bool forced, int ready,
                                  const FilePrefs::Clock& clock) {
  Console console;
  FilePrefs prefs(file, console, clock);
  for (int i = 0; i < 400; ++i)
    prefs.setString("Filler" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
  prefs.setInt("Round", round);
  prefs.setInt("Millis", static_cast<int>(clock() * 1000));
  prefs.flush(true);
  prefs.settle();
  if (::write(ready, "r", 1) != 1) std::_Exit(1);
  for (;;) {
    const int millis = static_cast<int>(clock() * 1000);
    if (millis > 60'000) std::_Exit(1);  // never outlive a test that lost track of this child
    prefs.setInt("Millis", millis);
    prefs.flush(forced);
    ::usleep(500);
  }
}

TEST_F(FilePrefsTest, AKillAtAnyMomentLeavesAReadableFileAtMostASecondBehind) {
  // The store's second is a quarter of a real one, so that a run of kills stays short.
  const auto start = std::chrono::steady_clock::now();
  const FilePrefs::Clock clock = [start] {
    return 4 * std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  constexpr int kRounds = 6;
  constexpr int kSlackMillis = 5000;  // of the store's clock: the write itself, on a busy disk
  // Real milliseconds: the rounds spread from at once to well past the store's second.
  std::mt19937 random(28);
  std::uniform_int_distribution<int> jitter(0, 150);
  int later = 0;  // rounds killed past the one-second mark
  for (int round = 0; round < kRounds; ++round) {
    const bool forced = round % 2 == 1;  // forced: the writer is nearly always busy
    SCOPED_TRACE(testing::Message() << "round " << round << (forced ? " forced" : ""));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      saveUntilKilled(file, round, forced, ready[1], clock);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    const int wait = round * 1800 / kRounds + jitter(random);
    if (started) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    const int killedAt = static_cast<int>(clock() * 1000);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(started) << "the child's first save";
    ASSERT_TRUE(WIFSIGNALED(status)) << status;

    Console c;
    FilePrefs prefs(file, c);
    EXPECT_TRUE(c.lines().empty()) << "readable whole: " << (c.lines().empty() ? "" : c.lines()[0]);
    EXPECT_EQ(prefs.getInt("Round"), round);
    EXPECT_EQ(prefs.getString("Filler399"), std::string(100, static_cast<char>('a' + 399 % 26)));
    const int behind = killedAt - prefs.getInt("Millis");
    EXPECT_GE(behind, 0);
    EXPECT_LE(behind, 1000 + kSlackMillis);
    if (wait * 4 > 1000 + kSlackMillis) ++later;
  }
  EXPECT_GT(later, 0) << "some kill comes late enough to show the file keeps up";
  for (const std::string& name : namesIn(dir)) EXPECT_TRUE(name == "prefs.json" || name == "prefs.json.tmp") << name;
}

}  // namespace
