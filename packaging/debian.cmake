# Linux: the install tree and the Debian package of it (cpack -G DEB in the build tree).

# The XBoard logo, drawn by a small program of ours at build time.
add_executable(make_logo packaging/make_logo.cpp)
target_link_libraries(make_logo PRIVATE png_writer)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/brimvale.png
  COMMAND make_logo ${CMAKE_BINARY_DIR}/brimvale.png
  DEPENDS make_logo
  COMMENT "Drawing the XBoard logo")
add_custom_target(logo ALL DEPENDS ${CMAKE_BINARY_DIR}/brimvale.png)

# Install tree. Debian keeps games in PREFIX/games (/usr/games, as its fairymax package does) and
# their manual pages in section 6. XBoard looks for engine plugins (.eng files: the plugin format
# line, the command, the variants in XBoard's names with "chess" for orthodox chess) and their logos
# under /usr/share/games/plugins and /usr/local/share/games/plugins. A source install
# (cmake --install) keeps the manual page as written, as make install does; the Debian package
# carries it gzipped with the copyright file and changelog Debian asks for (component "debian",
# left out of a source install).
install(TARGETS brimvale RUNTIME DESTINATION games COMPONENT engine)
# A stripped install (cpack, cmake --install --strip) also drops the compiler's .comment and .note
# sections, as Debian strips the programs it packages.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/brimvale\" COMMAND_ERROR_IS_FATAL ANY)
endif()" COMPONENT engine)
install(FILES packaging/brimvale.eng DESTINATION share/games/plugins/xboard COMPONENT engine)
install(FILES ${CMAKE_BINARY_DIR}/brimvale.png DESTINATION share/games/plugins/logos COMPONENT engine)
install(FILES doc/brimvale.6 DESTINATION share/man/man6 COMPONENT manual)

# The package's documents, gzipped as Debian wants them: at the highest level, without the name
# and time stamp that would make two builds differ.
find_program(GZIP gzip REQUIRED)
function(add_gzipped source output)
  get_filename_component(name ${output} NAME_WLE)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${CMAKE_BINARY_DIR}/gzip/${name}
    COMMAND ${GZIP} -9nf ${CMAKE_BINARY_DIR}/gzip/${name}
    COMMAND ${CMAKE_COMMAND} -E rename ${CMAKE_BINARY_DIR}/gzip/${name}.gz ${output}
    DEPENDS ${source} VERBATIM)
endfunction()
add_gzipped(${CMAKE_SOURCE_DIR}/doc/brimvale.6 ${CMAKE_BINARY_DIR}/brimvale.6.gz)
add_gzipped(${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_target(package_documents ALL DEPENDS ${CMAKE_BINARY_DIR}/brimvale.6.gz ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/brimvale.6.gz DESTINATION share/man/man6 COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION share/doc/brimvale
  COMPONENT debian EXCLUDE_FROM_ALL)

# The changelog's latest entry is the release the package is of.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS packaging/changelog)
file(STRINGS packaging/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^brimvale \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with \"${changelog_head}\", "
    "not with an entry for version ${PROJECT_VERSION}")
endif()

# Debian package of the install tree above, without the plain manual page: cpack -G DEB in the
# build tree.
set(CPACK_COMPONENTS_ALL engine debian)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_PACKAGE_NAME brimvale)
set(CPACK_PACKAGE_CONTACT "brimvale maintainers <maintainers@users.noreply.c-seed-8b4f92ba.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chess engine for orthodox, Berolina, Seirawan and Spartan chess")
set(CPACK_PACKAGE_DESCRIPTION
  "brimvale plays chess and three variants on the 8x8 board: Berolina chess\n\
(pawns move diagonally and capture straight ahead), Seirawan chess (a Hawk\n\
and an Elephant in hand, gated onto the square a back-rank piece has just\n\
left) and Spartan chess (Black plays a different army with two kings).\n\
It speaks the XBoard/WinBoard protocol version 2, or UCI when a GUI opens\n\
with the line uci, on standard input and output, and registers itself with\n\
XBoard as an engine plugin. At a console it answers diagnostic commands:\n\
board display, legal-move lists, static evaluation and perft counts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # dpkg-shlibdeps: the C and C++ runtime, nothing more
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xboard")
include(CPack)
