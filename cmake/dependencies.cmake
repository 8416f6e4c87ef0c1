# The Debian libraries the platform layer is built on (see ./dev setup).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)

# The sphinx .pc files name an include folder that does not exist, so the
# imported-target form fails; build the interface target by hand.
pkg_check_modules(SPHINX REQUIRED pocketsphinx sphinxbase)
set(_sphinx_inc "")
foreach(d IN LISTS SPHINX_INCLUDE_DIRS)
  if(EXISTS "${d}")
    list(APPEND _sphinx_inc "${d}")
  endif()
endforeach()
add_library(lendora_sphinx INTERFACE)
target_include_directories(lendora_sphinx SYSTEM INTERFACE ${_sphinx_inc})
target_link_libraries(lendora_sphinx INTERFACE ${SPHINX_LINK_LIBRARIES})

pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
# Text metrics load the bundled fonts by file through FreeType.
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(pugixml REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(SDL2 REQUIRED)

add_library(lendora_deps INTERFACE)
target_link_libraries(lendora_deps INTERFACE
  Threads::Threads lendora_sphinx PkgConfig::MPG123 PkgConfig::CAIRO PkgConfig::FREETYPE PkgConfig::LIBZIP
  CURL::libcurl OpenSSL::Crypto pugixml::pugixml nlohmann_json::nlohmann_json SDL2::SDL2)
