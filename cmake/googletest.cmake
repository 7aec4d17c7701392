# GoogleTest: the installed package for a native build; for a cross build,
# Debian's source package (googletest, /usr/src/googletest) compiled by the
# cross compiler. Both give the targets GTest::gtest and GTest::gtest_main.
if(CMAKE_CROSSCOMPILING)
  set(ORTAVIN_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for the cross build")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${ORTAVIN_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()
