#pragma once
// Reads a whole file into memory.
#include <filesystem>
#include <string>

namespace engine {

// False when the file cannot be opened or read.
bool readTextFile(const std::filesystem::path& file, std::string& out);

}  // namespace engine
