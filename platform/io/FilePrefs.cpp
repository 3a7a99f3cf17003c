#include "platform/io/FilePrefs.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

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

// Reads one section's entry into out; false (with the reason) when its type is wrong.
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

// The whole document, or false with the reason it cannot be read.
bool readDocument(const Json& doc, std::map<std::string, PrefStore::Value, std::less<>>& values,
                  std::string& why) {
  if (!doc.is_object()) {
    why = "the top level is not an object";
    return false;
  }
  for (const auto& [section, entries] : doc.items()) {
    bool (*read)(const Json&, PrefStore::Value&) = nullptr;
    const char* expected = nullptr;
    if (section == kIntSection) {
      read = readInt;
      expected = "a 32-bit whole number";
    } else if (section == kFloatSection) {
      read = readFloat;
      expected = "a single-precision number";
    } else if (section == kTextSection) {
      read = readText;
      expected = "a text";
    } else {
      why = "unknown section \"" + section + "\"";
      return false;
    }
    if (!entries.is_object()) {
      why = "section \"" + section + "\" is not an object";
      return false;
    }
    for (const auto& [key, v] : entries.items()) {
      PrefStore::Value value;
      if (!read(v, value)) {
        why = "key \"" + key + "\" in section \"" + section + "\" is not " + expected;
        return false;
      }
      if (!values.emplace(key, std::move(value)).second) {
        why = "key \"" + key + "\" is in more than one section";
        return false;
      }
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

std::string serialise(const std::map<std::string, PrefStore::Value, std::less<>>& values) {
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

}  // namespace

FilePrefs::FilePrefs(fs::path file, Console& console) : file_(std::move(file)), console_(console) { load(); }

FilePrefs::~FilePrefs() {
  if (dirty_) flush(lastAttempt_, true);
}

fs::path FilePrefs::tempPath() const {
  fs::path tmp = file_;
  tmp += ".tmp";
  return tmp;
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
  std::error_code ec;
  fs::file_status status = fs::status(file_, ec);
  if (!fs::exists(status)) return;  // first run
  if (!fs::is_regular_file(status)) {
    moveAside("it is not a file");
    return;
  }
  std::string text;
  if (!readTextFile(file_, text)) {
    moveAside("it cannot be read");
    return;
  }
  // The parser takes a NUL for the end of the input and would drop whatever follows it (a crash
  // can leave a tail of zeros); JSON never holds a raw NUL, so one anywhere is damage.
  if (std::size_t nul = text.find('\0'); nul != std::string::npos) {
    moveAside("it is not JSON (a NUL byte at byte " + std::to_string(nul) + ")");
    return;
  }
  Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    moveAside("it is not JSON");
    return;
  }
  std::map<std::string, Value, std::less<>> loaded;
  std::string why;
  if (!readDocument(doc, loaded, why)) {
    moveAside(why);
    return;
  }
  values_ = std::move(loaded);
}

void FilePrefs::moveAside(const std::string& reason) {
  // Never overwrite an earlier damaged file: it may be the one somebody wants back. The first free
  // name wins; a name taken meanwhile (another run, a link) is refused by the rename and skipped.
  fs::path target;
  std::error_code ec;
  for (std::uint64_t n = 1;; ++n) {
    target = file_;
    target += n == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(n);
    if (renameNoReplace(file_, target)) break;
    if (errno != EEXIST) {
      ec = std::error_code(errno, std::generic_category());
      break;
    }
  }
  if (ec) {
    readOnly_ = true;
    console_.log("Preferences file " + file_.string() + " cannot be read (" + reason + ") nor moved aside (" +
                 ec.message() + "); starting with empty preferences, which will not be saved");
    return;
  }
  console_.log("Preferences file " + file_.string() + " cannot be read (" + reason + "); moved it to " +
               target.string() + " and starting with empty preferences");
}

void FilePrefs::flush(double realTime, bool force) {
  if (!dirty_ || readOnly_) return;
  double since = realTime - lastAttempt_;
  if (!force && attempted_ && since >= 0 && since < kMinSecondsBetweenWrites) return;
  attempted_ = true;
  lastAttempt_ = realTime;
  std::string error;
  if (write(error)) {
    dirty_ = false;
    failing_ = false;
    return;
  }
  // Still dirty: the next flush tries again. One line per run of failures, not one a second.
  if (!failing_) console_.log("Preferences not saved to " + file_.string() + ": " + error);
  failing_ = true;
}

bool FilePrefs::write(std::string& error) const {
  const std::string text = serialise(values_);
  const fs::path dir = file_.parent_path();
  std::error_code ec;
  if (!dir.empty()) {
    fs::create_directories(dir, ec);
    if (ec) {
      error = "cannot create folder " + dir.string() + " (" + ec.message() + ")";
      return false;
    }
  }
  fs::path tmp;
  int fd = createTemp(tempPath(), tmp);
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
  if (::rename(tmp.c_str(), file_.c_str()) != 0) {
    err = errno;
    ::unlink(tmp.c_str());
    error = "cannot replace the file (" + errnoText(err) + ")";
    return false;
  }
  syncFolder(dir);
  return true;
}

}  // namespace engine
