# Rebuilds of the same sources (a fresh clone, another worktree, a preset switch) come from the
# compiler cache when one is installed. Paths are taken relative to the source tree, so two
# checkouts share their entries.
find_program(HS_CCACHE ccache)
if(HS_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(HS_CACHE_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} ${HS_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${HS_CACHE_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${HS_CACHE_LAUNCHER})
endif()
