#include "platform/io/FilePrefs.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/PrefStore.h"
#include "platform/io/TextFile.h"

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr const char* kIntSection = "int";
constexpr const char* kFloatSection = "float";
constexpr const char* kTextSection = "text";
// Tries at a random temp name once the usual one stays taken (a folder); each try fails only when
// that very name exists, so running out means something is filling the folder on purpose.
constexpr int kRandomTempTries = 16;

std::string errnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

using Values = std::map<std::string, PrefStore::Value, std::less<>>;

// Reads one section's entry into out; false when its type is wrong or it is out of range.
bool readInt(const Json& v, PrefStore::Value& out) {
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(u);
    return true;
  }
  if (!v.is_number_integer()) return false;
  auto i = v.get<std::int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(i);
  return true;
}

bool readFloat(const Json& v, PrefStore::Value& out) {
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    if (s == "nan") out = std::numeric_limits<float>::quiet_NaN();
    else if (s == "inf") out = std::numeric_limits<float>::infinity();
    else if (s == "-inf") out = -std::numeric_limits<float>::infinity();
    else return false;
    return true;
  }
  if (!v.is_number()) return false;
  double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}

bool readText(const Json& v, PrefStore::Value& out) {
  if (!v.is_string()) return false;
  out = v.get<std::string>();
  return true;
}

struct Section {
  const char* name;
  bool (*read)(const Json&, PrefStore::Value&);
  const char* expected;
};
constexpr Section kSections[] = {
    {kIntSection, readInt, "a 32-bit whole number"},
    {kFloatSection, readFloat, "a single-precision number"},
    {kTextSection, readText, "a text"},
};

// A name from the file as it goes into a console line: quoted, escaped, and cut short, so a
// hostile key can neither break the line nor flood it.
std::string quoted(const std::string& name) {
  constexpr std::size_t kLongest = 64;
  const bool cut = name.size() > kLongest;
  std::string q = Json(cut ? name.substr(0, kLongest) : name).dump(-1, ' ', false, Json::error_handler_t::replace);
  if (cut) q.insert(q.size() - 1, "...");
  return q;
}

// Every sound entry of the document into values, and what was dropped (named, never its value)
// into dropped; false, with the reason, when the document cannot be read at all.
bool readDocument(const Json& doc, Values& values, std::vector<std::string>& dropped, std::string& why) {
  if (!doc.is_object()) {
    why = "the top level is not an object";
    return false;
  }
  for (const auto& [section, entries] : doc.items()) {
    const Section* kind = nullptr;
    for (const Section& s : kSections)
      if (section == s.name) kind = &s;
    if (!kind) {
      dropped.push_back("unknown section " + quoted(section));
      continue;
    }
    if (!entries.is_object()) {
      dropped.push_back("section " + quoted(section) + " is not an object");
      continue;
    }
    for (const auto& [key, v] : entries.items()) {
      PrefStore::Value value;
      const std::string where = "key " + quoted(key) + " in section \"" + section + "\"";
      if (!kind->read(v, value))
        dropped.push_back(where + " is not " + kind->expected);
      else if (!values.emplace(key, std::move(value)).second)
        dropped.push_back(where + " is in another section too");
    }
  }
  return true;
}

// The shortest decimal that reads back as this float (0.1f is written "0.1"), or, should
// reading it through a double round differently, the float's exact value.
double numberForFile(float f) {
  char buf[64];
  auto written = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  std::from_chars(buf, written.ptr, d);
  // Near the largest float the short form lies just outside the float range: keep it exact.
  bool inRange = std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
  return inRange && static_cast<float>(d) == f ? d : static_cast<double>(f);
}

std::string serialise(const Values& values) {
  Json ints = Json::object(), floats = Json::object(), texts = Json::object();
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value)) {
      ints[key] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      if (std::isnan(*f)) floats[key] = "nan";
      else if (std::isinf(*f)) floats[key] = *f > 0 ? "inf" : "-inf";
      else floats[key] = numberForFile(*f);
    } else {
      texts[key] = std::get<std::string>(value);
    }
  }
  Json doc = {{kIntSection, std::move(ints)}, {kFloatSection, std::move(floats)}, {kTextSection, std::move(texts)}};
  // Text that is not valid UTF-8 is stored with replacement characters rather than not at all.
  return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; some file systems cannot sync a folder, which is harmless.
void syncFolder(const fs::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A new file that did not exist before: never a link followed, never anything overwritten.
int openFresh(const fs::path& p) {
  return ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

// Creates the temp file beside the target and names it in `used`; -1 with errno when it cannot.
int createTemp(const fs::path& usual, fs::path& used) {
  used = usual;
  int fd = openFresh(usual);
  if (fd >= 0 || errno != EEXIST) return fd;
  // A temp left by an interrupted write, or a link put in its place: unlinking removes only the
  // name, never what a link points at. A folder is not ours to empty; it is stepped around below.
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(usual, ec))) {
    ::unlink(usual.c_str());
    fd = openFresh(usual);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  for (int i = 0; i < kRandomTempTries; ++i) {
    std::uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits)) return -1;
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "-%016llx", static_cast<unsigned long long>(bits));
    used = usual;
    used += suffix;
    fd = openFresh(used);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Renames `from` to `to` unless `to` exists (a dangling link counts); false with errno otherwise.
bool renameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // The file system cannot rename without replacing (NFS, for one): a hard link refuses a taken
  // name just the same.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  if (::unlink(from.c_str()) == 0) return true;
  int err = errno;
  ::unlink(to.c_str());
  errno = err;
  return false;
}

// The file a path names once the links at its end are followed (a link to a link, ...); a link
// to nothing names the file it would make. False when the links go round.
bool followLinks(const fs::path& path, fs::path& target) {
  constexpr int kMostLinks = 40;  // as the system's own lookups
  target = path;
  for (int i = 0; i < kMostLinks; ++i) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(target, ec))) return true;
    fs::path next = fs::read_symlink(target, ec);
    if (ec) return false;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return false;
}

fs::path withSuffix(fs::path p, const std::string& suffix) {
  p += suffix;
  return p;
}

// Writes the whole text over the file; on failure returns false with the reason.
bool writeStore(const fs::path& file, const std::string& text, std::string& error) {
  fs::path target;
  if (!followLinks(file, target)) {
    error = "its links go round in a loop";
    return false;
  }
  const fs::path dir = target.parent_path();
  std::error_code ec;
  if (!dir.empty()) {
    fs::create_directories(dir, ec);
    if (ec) {
      error = "cannot create folder " + dir.string() + " (" + ec.message() + ")";
      return false;
    }
  }
  fs::path tmp;
  int fd = createTemp(withSuffix(target, ".tmp"), tmp);
  if (fd < 0) {
    const int err = errno;
    error = "cannot write " + tmp.string() + " (" + errnoText(err) + ")";
    return false;
  }
  bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    error = "cannot write " + tmp.string() + " (" + errnoText(err) + ")";
    return false;
  }
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    err = errno;
    ::unlink(tmp.c_str());
    error = "cannot replace the file (" + errnoText(err) + ")";
    return false;
  }
  syncFolder(dir);
  return true;
}

// Never overwrites an earlier damaged file: it may be the one somebody wants back. The first free
// name wins; a name taken meanwhile (another run, a link) is refused by the rename and skipped.
bool moveAside(const fs::path& target, fs::path& movedTo, std::string& error) {
  for (std::uint64_t n = 1;; ++n) {
    movedTo = withSuffix(target, n == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(n));
    if (renameNoReplace(target, movedTo)) return true;
    if (errno != EEXIST) {
      error = errnoText(errno);
      return false;
    }
  }
}

// What a path names when it is not a file, for the console line.
std::string kindOf(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory: return "a folder";
    case fs::file_type::block:
    case fs::file_type::character: return "a device";
    case fs::file_type::socket: return "a socket";
    case fs::file_type::fifo: return "a pipe";
    default: return "not a file";
  }
}

}  // namespace

// Writes the newest copy it was handed, on its own thread, so that the frame never waits on
// the disk. Copies handed over while it writes replace each other: only the last one matters.
class FilePrefs::Writer {
 public:
  explicit Writer(fs::path file) : file_(std::move(file)), thread_([this] { run(); }) {}
  // Writes what it still holds, then ends.
  ~Writer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void post(Values values) {
    {
      std::lock_guard lock(mutex_);
      pending_ = std::move(values);
    }
    wake_.notify_one();
  }
  void settle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !busy_; });
  }
  // The outcome of the latest write since the last call: empty text when it succeeded, else
  // the reason it failed; nothing when no write ended since.
  std::optional<std::string> takeOutcome() {
    std::lock_guard lock(mutex_);
    return std::exchange(outcome_, std::nullopt);
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return pending_ || stopping_; });
      if (!pending_) return;
      Values values = std::move(*pending_);
      pending_.reset();
      busy_ = true;
      lock.unlock();
      std::string error;
      bool ok = false;
      try {
        ok = writeStore(file_, serialise(values), error);
      } catch (const std::bad_alloc&) {
        error = "out of memory";
      }
      lock.lock();
      busy_ = false;
      outcome_ = ok ? std::string() : error;
      idle_.notify_all();
    }
  }

  const fs::path file_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::optional<Values> pending_;
  bool busy_ = false;
  bool stopping_ = false;
  std::optional<std::string> outcome_;
  std::thread thread_;  // last: it starts once everything above exists
};

double FilePrefs::steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

FilePrefs::FilePrefs(fs::path file, Console& console, Clock clock)
    : file_(std::move(file)), console_(console), clock_(std::move(clock)) {
  load();
}

FilePrefs::~FilePrefs() {
  if (dirty_ && !readOnly_) handOver();
  settle();
  writer_.reset();
}

fs::path FilePrefs::tempPath() const {
  fs::path target;
  if (!followLinks(file_, target)) target = file_;
  return withSuffix(target, ".tmp");
}

fs::path FilePrefs::defaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The XDG rules say a relative value is to be ignored.
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / kGameFolder / "prefs.json";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / kGameFolder / "prefs.json";
  return "prefs.json";
}

void FilePrefs::load() {
  fs::path target;
  std::error_code ec;
  const bool loop = !followLinks(file_, target);
  const fs::file_status found = loop ? fs::file_status() : fs::symlink_status(target, ec);
  if (!loop && !fs::exists(found)) return;  // first run
  if (loop || !fs::is_regular_file(found)) {
    // Moving a folder or a device aside (or writing over it) is never ours to do.
    usable_ = false;
    readOnly_ = true;
    console_.log("Preferences file " + file_.string() + " is " +
                 (loop ? std::string("a loop of links") : kindOf(found.type())) +
                 ", not a file; the game cannot keep its preferences there");
    return;
  }
  std::string text;
  if (!readTextFile(target, text)) {
    reportDamage(target, "it cannot be read", {});
    return;
  }
  // The parser takes a NUL for the end of the input and would drop whatever follows it (a crash
  // can leave a tail of zeros); JSON never holds a raw NUL, so one anywhere is damage.
  if (std::size_t nul = text.find('\0'); nul != std::string::npos) {
    reportDamage(target, "it is not JSON (a NUL byte at byte " + std::to_string(nul) + ")", {});
    return;
  }
  Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    reportDamage(target, "it is not JSON", {});
    return;
  }
  Values loaded;
  std::vector<std::string> dropped;
  std::string why;
  if (!readDocument(doc, loaded, dropped, why)) {
    reportDamage(target, why, {});
    return;
  }
  values_ = std::move(loaded);
  if (dropped.empty()) return;
  reportDamage(target, "", dropped);
  // What was sound goes back to disk at once, so that it does not hang on the next change.
  dirty_ = !values_.empty();
  flush(true);
}

void FilePrefs::reportDamage(const fs::path& target, const std::string& reason,
                             const std::vector<std::string>& dropped) {
  fs::path movedTo;
  std::string error;
  const bool moved = moveAside(target, movedTo, error);
  const std::string name = "Preferences file " + file_.string();
  const bool whole = dropped.empty();
  const std::string kept = std::to_string(values_.size());
  if (!moved) readOnly_ = true;
  if (whole && moved) {
    console_.log(name + " cannot be read (" + reason + "); moved it to " + movedTo.string() +
                 " and starting with empty preferences");
  } else if (whole) {
    console_.log(name + " cannot be read (" + reason + ") nor moved aside (" + error +
                 "); starting with empty preferences, which will not be saved");
  } else if (moved) {
    console_.log(name + " holds entries that cannot be read; moved it to " + movedTo.string() + " and kept the " +
                 kept + " entries that can");
  } else {
    console_.log(name + " holds entries that cannot be read and cannot be moved aside (" + error +
                 "); kept the " + kept + " entries that can, which will not be saved");
  }
  for (const std::string& entry : dropped) console_.log(name + ": " + entry + "; dropped it");
}

void FilePrefs::flush(bool force) {
  takeOutcome();
  if (!dirty_ || readOnly_) return;
  const double now = clock_();
  const double since = now - lastHandOver_;
  if (!force && handedOver_ && since >= 0 && since < kMinSecondsBetweenWrites) return;
  handedOver_ = true;
  lastHandOver_ = now;
  handOver();
}

void FilePrefs::handOver() {
  if (!writer_) writer_ = std::make_unique<Writer>(file_);
  writer_->post(values_);
  dirty_ = false;
}

void FilePrefs::settle() {
  if (!writer_) return;
  writer_->settle();
  takeOutcome();
}

void FilePrefs::takeOutcome() {
  if (!writer_) return;
  std::optional<std::string> outcome = writer_->takeOutcome();
  if (!outcome) return;
  if (outcome->empty()) {
    failing_ = false;
    return;
  }
  // Still to be saved: the next flush hands it over again. One line per run of failures.
  if (!failing_) console_.log("Preferences not saved to " + file_.string() + ": " + *outcome);
  failing_ = true;
  dirty_ = true;
}

}  // namespace engine
