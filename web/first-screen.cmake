# The game's first screen in the site's index.html (tools/first-screen.mjs):
# the title and the name's question in the first paint, from the game's own
# bytes, written again whenever the game, the page or the text view's log
# changes. configure_file copies the page as written at each configure; the
# stamp written here at each configure too has the build write the screen
# into that copy again. sw.js, written last, waits for it.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/first-screen.configured "")
file(GLOB KOV_FIRST_SCREEN_CODE CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/site/common/*.js)
list(APPEND KOV_FIRST_SCREEN_CODE ${CMAKE_CURRENT_SOURCE_DIR}/site/views/textlog.js)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/first-screen.stamp
  COMMAND ${KOV_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/tools/first-screen.mjs
          ${CMAKE_CURRENT_SOURCE_DIR}/site/index.html ${KOV_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_CURRENT_BINARY_DIR}/first-screen.stamp
  DEPENDS kovweb $<TARGET_FILE:kovweb> ${CMAKE_CURRENT_BINARY_DIR}/first-screen.configured
          ${CMAKE_CURRENT_SOURCE_DIR}/site/index.html ${CMAKE_CURRENT_SOURCE_DIR}/tools/first-screen.mjs
          ${KOV_FIRST_SCREEN_CODE}
  VERBATIM)
add_custom_command(OUTPUT ${KOV_SITE_DIR}/sw.js APPEND
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/first-screen.stamp)
