# Every dependency comes from Debian's packages (the ./run script installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)

find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)
find_path(STB_INCLUDE_DIR stb_truetype.h PATH_SUFFIXES stb REQUIRED)

# Recast/Detour ships neither a CMake config nor a pkg-config file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)

# What the headless engine needs: no window, no GL.
add_library(hs_thirdparty_core INTERFACE)
target_include_directories(hs_thirdparty_core SYSTEM INTERFACE
  ${GLM_INCLUDE_DIR} ${STB_INCLUDE_DIR} ${RECAST_INCLUDE_DIR} ${BULLET_INCLUDE_DIRS})
target_compile_definitions(hs_thirdparty_core INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
target_link_libraries(hs_thirdparty_core INTERFACE
  SQLite::SQLite3 nlohmann_json::nlohmann_json PkgConfig::BULLET
  ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB} SDL2::SDL2 Threads::Threads)
add_library(hs::thirdparty_core ALIAS hs_thirdparty_core)

# What the player adds: the GL loader.
add_library(hs_thirdparty_player INTERFACE)
target_link_libraries(hs_thirdparty_player INTERFACE PkgConfig::EPOXY)
add_library(hs::thirdparty_player ALIAS hs_thirdparty_player)
