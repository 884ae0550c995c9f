# The packages: `cpack -G "DEB;TGZ"` in the build folder makes
# kovquest_<version>_<arch>.deb and kovquest-<version>-Linux.tar.gz.
#
# Both hold the install component `package`, laid out the way Debian lays out
# a game (under /usr in the .deb, under the archive's top folder in the .tar.gz):
#   games/kovquest                          the executable, stripped
#   games/kovquest-words                    the game in words, stripped
#   share/man/man6/kovquest.6.gz            the manual page
#   share/man/man6/kovquest-words.6.gz      the manual page of the game in words
#   share/doc/kovquest/copyright            machine-readable copyright
#   share/doc/kovquest/changelog.gz         Debian changelog
# A plain `cmake --install` leaves that component out and keeps its own
# layout (bin/, an uncompressed manual page), so installing to a prefix works
# as it always has. The package's paths are fixed by Debian policy, so they
# are written out here instead of taken from GNUInstallDirs.

find_program(KOV_GZIP gzip)
if(NOT KOV_GZIP)
  message(STATUS "gzip not found: no packages (Debian: apt install gzip)")
  return()
endif()

set(kov_pkg ${PROJECT_BINARY_DIR}/packaging)
# The newest changelog entry takes the project's version.
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${kov_pkg}/changelog @ONLY)
configure_file(${PROJECT_BINARY_DIR}/kovquest.6 ${kov_pkg}/kovquest.6 COPYONLY)
configure_file(${PROJECT_BINARY_DIR}/kovquest-words.6 ${kov_pkg}/kovquest-words.6 COPYONLY)

# Compressed as Debian wants them: best compression, no name or time stamp,
# so the same sources give the same package.
add_custom_command(
  OUTPUT ${kov_pkg}/kovquest.6.gz ${kov_pkg}/kovquest-words.6.gz ${kov_pkg}/changelog.gz
  COMMAND ${KOV_GZIP} -9 -n -k -f ${kov_pkg}/kovquest.6 ${kov_pkg}/kovquest-words.6
          ${kov_pkg}/changelog
  DEPENDS ${kov_pkg}/kovquest.6 ${kov_pkg}/kovquest-words.6 ${kov_pkg}/changelog
  COMMENT "Compressing the manual page and the changelog for the packages"
  VERBATIM)
add_custom_target(kov_package_files ALL DEPENDS ${kov_pkg}/kovquest.6.gz ${kov_pkg}/kovquest-words.6.gz
                                                 ${kov_pkg}/changelog.gz)

install(TARGETS kovquest kovquest-words RUNTIME DESTINATION games COMPONENT package
        EXCLUDE_FROM_ALL)
install(FILES ${kov_pkg}/kovquest.6.gz ${kov_pkg}/kovquest-words.6.gz DESTINATION share/man/man6
        COMPONENT package EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${kov_pkg}/changelog.gz
        DESTINATION share/doc/kovquest COMPONENT package EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The KOV: Quest for Likes developers")
set(CPACK_PACKAGE_CONTACT "The KOV: Quest for Likes developers <kovquest@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "comic text adventure in a land run like an online forum")
set(CPACK_PACKAGE_DESCRIPTION
    "You wake up in the Land of KOV, where Likes are the money and the score,
moderators bar the road and an administrator waits at the end of it. Type a
name, then fight, shop, drink and quiz your way through twenty-one pages of a
forum gone feral, while a kitten in a pink hoodie keeps promoting you. Keep
your health above zero and the Likes you hold at the end are your score; run
out and you get a tombstone.

kovquest-words plays the same game written as words, for screen readers and
braille displays: pictures by their names, the status as one sentence, menus
as lists of choices, a screen at a time.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};package;/")
# cpack builds what it packs, and only that: right after the play command,
# which builds the game alone, it must not wait for every test to build first
# (the install step's usual dependency on everything is off, in the top-level
# CMakeLists.txt).
set(CPACK_KOV_CMAKE ${CMAKE_COMMAND})
set(CPACK_KOV_BUILD_DIR ${PROJECT_BINARY_DIR})
set(CPACK_INSTALL_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/build_packed.cmake)
set(CPACK_STRIP_FILES ON)
# Folders the install creates are 0755 whatever the umask of the one packaging.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
# Computed from the executable: the C library alone, as the C++ runtime is
# linked in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
