# Boost.Multiprecision's whole numbers and fractions, which are headers alone:
# Debian's (libboost-dev) serve every build. They are reached through a folder
# of the build's own holding only the boost/ headers, so that neither the
# compiler's own search of /usr/include is disturbed nor a cross build, whose
# search is confined to its target's root, sees the build machine's C headers.
find_path(ORTAVIN_BOOST_INCLUDE boost/multiprecision/cpp_int.hpp
  PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(ortavin_boost_folder ${CMAKE_BINARY_DIR}/boost-headers)
file(MAKE_DIRECTORY ${ortavin_boost_folder})
file(CREATE_LINK ${ORTAVIN_BOOST_INCLUDE}/boost ${ortavin_boost_folder}/boost SYMBOLIC)
add_library(ortavin_boost_headers INTERFACE)
target_include_directories(ortavin_boost_headers SYSTEM INTERFACE ${ortavin_boost_folder})
