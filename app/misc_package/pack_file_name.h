// Book-pack file names come from the server (the borrow history, then the
// loan list) and name a folder under private storage that is tested, read
// and deleted. Only a plain zip file name may do that.
#pragma once

#include <string>
#include <string_view>

namespace lendora {

// Letters, digits, "_", "-" and "." ending in ".zip" (and holding ".zip"
// nowhere else), with no separator, no "..", a non-empty stem, and not the name of one of the application's
// own folders (xml, SR, KOBU) in any letter case.
bool is_plain_pack_file_name(std::string_view name);

// The pack folder's name: the file name without its ".zip"; empty (and
// traced) when the name is not a plain pack file name.
std::string pack_folder_name(std::string_view file_name);

}  // namespace lendora
