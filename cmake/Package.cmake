# cpack -G DEB (scripts/package): the installed tree of cmake/Install.cmake as a Debian package,
# tesselle_<version>_amd64.deb, for a prefix of /usr.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tesselle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "The Tesselle developers <developers@tesselle.invalid>"
    CACHE STRING "the package's maintainer, a name and an email address")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": Debian keeps that section for programs in /usr/games, and the game is installed
# as <prefix>/bin/tesselle like every other program here.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual block puzzle: tap a group of same-coloured blocks to clear it")
# cpack writes the summary as the first line of the description and this text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tesselle shows a ten by ten board of glossy coloured blocks. Tapping a block
removes its whole group of same-coloured neighbours; the blocks above fall,
empty columns close to the left and nothing refills. Each level has a score
target, with props and an energy meter kept by a game server that starts
inside the game when no other is configured. The reference server,
tesselle-server, is included.")
# The libraries the programs link (SDL2 and its image, font and mixer libraries, libcurl,
# SQLite, nettle, fontconfig) are found by dpkg-shlibdeps; the CJK face is looked up through
# fontconfig at run time, so no link names it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, fontconfig")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
