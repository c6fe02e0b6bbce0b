# The board page: its npm packages are installed into the build tree (npm ci, from the lock file)
# and build.mjs bundles the scripts and styles and copies the page beside the engine in
# ${CMAKE_BINARY_DIR}/web/.
find_program(BRIMVALE_NPM npm)
find_program(BRIMVALE_NODE node)
if(NOT BRIMVALE_NPM OR NOT BRIMVALE_NODE)
  message(STATUS "No node and npm: the web bundle is built without its board page")
  return()
endif()
set(page_source ${CMAKE_CURRENT_LIST_DIR})
set(page_modules ${CMAKE_BINARY_DIR}/web-page)
set(page_installed ${page_modules}/node_modules/.package-lock.json)

add_custom_command(
  OUTPUT ${page_installed}
  COMMAND ${CMAKE_COMMAND} -E copy ${page_source}/package.json ${page_source}/package-lock.json ${page_modules}/
  COMMAND ${BRIMVALE_NPM} ci --prefix ${page_modules} --no-audit --no-fund --loglevel=error
  DEPENDS ${page_source}/package.json ${page_source}/package-lock.json
  COMMENT "Installing the page's npm packages"
  VERBATIM)

file(GLOB_RECURSE page_files CONFIGURE_DEPENDS ${page_source}/src/* ${page_source}/img/* ${page_source}/index.html)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/web/index.html ${CMAKE_BINARY_DIR}/web/page.js
  COMMAND ${BRIMVALE_NODE} ${page_source}/build.mjs ${page_modules}/node_modules ${CMAKE_BINARY_DIR}/web
  DEPENDS ${page_installed} ${page_files} ${page_source}/build.mjs
  COMMENT "Bundling the board page"
  VERBATIM)
add_custom_target(web_page DEPENDS ${CMAKE_BINARY_DIR}/web/index.html ${CMAKE_BINARY_DIR}/web/page.js)
if(TARGET web)
  add_dependencies(web web_page)
endif()
