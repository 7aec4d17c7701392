# tsl's robin_map and robin_set, hashed stores that are headers alone:
# Debian's (robin-map-dev) serve every build. As with Boost's headers, they are
# reached through a folder of the build's own holding only the tsl/ headers, so
# that a cross build, whose search is confined to its target's root, sees none
# of the build machine's other headers. Including this file twice is harmless.
if(TARGET ortavin_robin_map)
  return()
endif()
find_path(ORTAVIN_ROBIN_MAP_INCLUDE tsl/robin_map.h
  PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(ortavin_robin_map_folder ${CMAKE_BINARY_DIR}/robin-map-headers)
file(MAKE_DIRECTORY ${ortavin_robin_map_folder})
file(CREATE_LINK ${ORTAVIN_ROBIN_MAP_INCLUDE}/tsl ${ortavin_robin_map_folder}/tsl SYMBOLIC)
add_library(ortavin_robin_map INTERFACE)
target_include_directories(ortavin_robin_map SYSTEM INTERFACE ${ortavin_robin_map_folder})
