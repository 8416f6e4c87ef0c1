#pragma once
// The content builder's outside tools (sox, espeak-ng, lame) and files.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lendora::tools {

// Runs a program found on PATH with its output thrown away; true when it
// exits with status 0.
bool run_tool(const std::vector<std::string>& args);
std::optional<std::string> read_bytes(const std::filesystem::path& path);

}  // namespace lendora::tools
