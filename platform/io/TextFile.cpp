/*
 * Reads a file in binary blocks, so its bytes arrive unchanged, into the caller's string.
 */
#include "platform/io/TextFile.h"

#include <cstdio>
#include <memory>

namespace engine {

bool readTextFile(const std::filesystem::path& file, std::string& out) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!f) return false;
  out.clear();
  char buf[8192];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) out.append(buf, n);
  // fread also returns 0 on an error, so ferror decides.
  return std::ferror(f.get()) == 0;
}

}  // namespace engine
