# The Windows package: `cmake --build --preset windows --target package` makes
# ortavin-<version>-win64.zip, one folder holding the three programs beside the
# README and the LICENSE. The texts go in as .txt files with CRLF line ends,
# so that a double-click opens them in any Windows editor.
install(TARGETS ${programs} RUNTIME DESTINATION .)

foreach(text README.md LICENSE)
  set(source ${CMAKE_SOURCE_DIR}/${text})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  get_filename_component(name ${text} NAME_WE)
  file(READ ${source} content)
  string(REPLACE "\r\n" "\n" content "${content}")
  string(REPLACE "\n" "\r\n" content "${content}")
  file(WRITE ${CMAKE_BINARY_DIR}/package-texts/${name}.txt "${content}")
  install(FILES ${CMAKE_BINARY_DIR}/package-texts/${name}.txt DESTINATION .)
endforeach()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME ortavin)
set(CPACK_PACKAGE_VENDOR "the ortavin authors")
set(CPACK_PACKAGE_FILE_NAME ortavin-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES TRUE)
include(CPack)
