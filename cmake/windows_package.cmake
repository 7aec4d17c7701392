# The Windows packages, both made by `cmake --build --preset windows --target package`:
# - ortavin-<version>-win64.zip, one folder holding the programs beside
#   README.txt (the Windows user's guide, windows/README.txt), LICENSE.txt and
#   the page, ortavin.html, which draws the figures in a browser (where the
#   page's build, the web preset, has made it: ORTAVIN_PAGE), and PLplot's
#   data files for the SVG figures;
# - ortavin-<version>-win64.exe, an installer made by NSIS (Debian's nsis) where
#   makensis is found: the same files under Program Files\ortavin, Start-menu
#   shortcuts that open a console in the user's Documents folder (where
#   output.txt can be written), one that opens the page, and an uninstaller.
# The texts go in with CRLF line ends, so that a double-click opens them in any
# Windows editor.
install(TARGETS ${programs} RUNTIME DESTINATION .)
# PLplot's Hershey fonts and colour maps, which the programs read from their
# own folder when they draw a figure.
if(ORTAVIN_PLPLOT_DATA_FILES)
  install(FILES ${ORTAVIN_PLPLOT_DATA_FILES} DESTINATION .)
endif()

set(ORTAVIN_PAGE "${CMAKE_SOURCE_DIR}/build-web/ortavin.html" CACHE FILEPATH
    "The page that the Windows packages carry (made by the web preset)")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ORTAVIN_PAGE})
if(EXISTS ${ORTAVIN_PAGE})
  install(FILES ${ORTAVIN_PAGE} DESTINATION .)
  set(ORTAVIN_PACKAGE_HAS_PAGE ON)
else()
  message(WARNING "The Windows packages go without the page: ${ORTAVIN_PAGE} is not made yet "
                  "(cmake --preset web && cmake --build --preset web, then configure this build again).")
  set(ORTAVIN_PACKAGE_HAS_PAGE OFF)
endif()

foreach(text windows/README.txt LICENSE)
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
find_program(ORTAVIN_MAKENSIS makensis)
if(ORTAVIN_MAKENSIS)
  list(APPEND CPACK_GENERATOR NSIS)
  set(CPACK_NSIS_EXECUTABLE ${ORTAVIN_MAKENSIS})
endif()
set(CPACK_PACKAGE_NAME ortavin)
set(CPACK_PACKAGE_VENDOR "the ortavin authors")
set(CPACK_PACKAGE_FILE_NAME ortavin-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY ortavin)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ortavin)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_BINARY_DIR}/package-texts/LICENSE.txt)
set(CPACK_STRIP_FILES TRUE)
# The NSIS commands below reach the installer's script as they are written here.
set(CPACK_VERBATIM_VARIABLES TRUE)

# The installer: a 64-bit Unicode stub, installing under the 64-bit Program Files.
set(CPACK_NSIS_DEFINES "Unicode true\nTarget amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME "ortavin ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "ortavin ${PROJECT_VERSION}")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# Each shortcut opens a console (cmd /k, which stays open after the program)
# in the Documents folder of whoever starts it, so that output.txt lands where
# that user may write; the prompt has the programs on its PATH.
set(ortavin_documents "cd /d \"%USERPROFILE%\\Documents\"")
set(CPACK_NSIS_CREATE_ICONS_EXTRA "
  CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\ortavin calculator.lnk\" \"$SYSDIR\\cmd.exe\" '/k ${ortavin_documents} && \"$INSTDIR\\ortavin.exe\"' \"$INSTDIR\\ortavin.exe\"
  CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\ortavin scan.lnk\" \"$SYSDIR\\cmd.exe\" '/k ${ortavin_documents} && \"$INSTDIR\\ortavin_scan.exe\"' \"$INSTDIR\\ortavin_scan.exe\"
  CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\ortavin prompt.lnk\" \"$SYSDIR\\cmd.exe\" '/k ${ortavin_documents} && set \"PATH=$INSTDIR;%PATH%\"'
  CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\ortavin guide.lnk\" \"$INSTDIR\\README.txt\"
")
if(ORTAVIN_PACKAGE_HAS_PAGE)
  string(APPEND CPACK_NSIS_CREATE_ICONS_EXTRA "
  CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\ortavin in your browser.lnk\" \"$INSTDIR\\ortavin.html\"
")
endif()
set(CPACK_NSIS_DELETE_ICONS_EXTRA "
  Delete \"$SMPROGRAMS\\$MUI_TEMP\\ortavin calculator.lnk\"
  Delete \"$SMPROGRAMS\\$MUI_TEMP\\ortavin scan.lnk\"
  Delete \"$SMPROGRAMS\\$MUI_TEMP\\ortavin prompt.lnk\"
  Delete \"$SMPROGRAMS\\$MUI_TEMP\\ortavin guide.lnk\"
  Delete \"$SMPROGRAMS\\$MUI_TEMP\\ortavin in your browser.lnk\"
")
include(CPack)
