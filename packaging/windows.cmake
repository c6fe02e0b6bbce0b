# Windows: the zip archive a user unzips and adds to a GUI (cpack -G ZIP in the build tree):
# brimvale-VERSION-win64.zip holding a folder of that name with brimvale.exe, LICENSE, the manual
# page as HTML (brimvale.html) and INSTALL-WINDOWS.txt. The text files get CR LF line ends, as
# every Windows editor shows them.
install(TARGETS brimvale RUNTIME DESTINATION .)

set(windows_texts ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/packaging/INSTALL-WINDOWS.txt)
foreach(text ${windows_texts})
  file(READ ${text} content)
  string(REPLACE "\n" "\r\n" content "${content}")
  get_filename_component(name ${text} NAME)
  file(WRITE ${CMAKE_BINARY_DIR}/windows/${name} "${content}")
  install(FILES ${CMAKE_BINARY_DIR}/windows/${name} DESTINATION .)
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${windows_texts})

# The manual page rendered for a browser, at build time.
find_program(MANDOC mandoc REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/brimvale.html
  COMMAND ${MANDOC} -T html ${CMAKE_SOURCE_DIR}/doc/brimvale.6 > ${CMAKE_BINARY_DIR}/brimvale.html
  DEPENDS ${CMAKE_SOURCE_DIR}/doc/brimvale.6
  COMMENT "Rendering the manual page as HTML")
add_custom_target(manual_html ALL DEPENDS ${CMAKE_BINARY_DIR}/brimvale.html)
install(FILES ${CMAKE_BINARY_DIR}/brimvale.html DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME brimvale)
set(CPACK_PACKAGE_FILE_NAME brimvale-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
include(CPack)
