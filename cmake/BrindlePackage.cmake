# Two Debian packages from one Release build: `cpack -G DEB` in the build directory writes
# brindle-poker_VERSION_ARCH.deb (the game, brindle-sim, the menu entry, icons, metainfo and
# screenshots) and brindle-server_VERSION_ARCH.deb (the server, its unit, its config file and man
# page). Whatever prefix the build has, the packages install under /usr and /etc.
set(_pkg_out ${CMAKE_BINARY_DIR}/packaging)

# The documentation every Debian package carries, compressed as Debian expects (no time stamp
# in the gzip header, so the same build gives the same bytes).
string(TIMESTAMP _today "%a, %d %b %Y 00:00:00 +0000" UTC)
foreach(package brindle-poker brindle-server)
  file(WRITE ${_pkg_out}/${package}/changelog
       "${package} (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
       "  * Built from the project's own sources.\n\n"
       " -- The Brindle Poker developers <developers@brindlepoker.invalid>  ${_today}\n")
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/packaging/brindle-server.1 ${_pkg_out}/brindle-server.1 @ONLY)
set(_gz ${_pkg_out}/brindle-poker/changelog.gz ${_pkg_out}/brindle-server/changelog.gz ${_pkg_out}/brindle-server.1.gz)
add_custom_command(OUTPUT ${_gz}
  COMMAND gzip -9nkf ${_pkg_out}/brindle-poker/changelog ${_pkg_out}/brindle-server/changelog ${_pkg_out}/brindle-server.1
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/brindle-server.1
  COMMENT "Compressing the packages' changelogs and man page")
add_custom_target(package-docs ALL DEPENDS ${_gz})

install(FILES ${_pkg_out}/brindle-server.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT server)
foreach(pair "brindle-poker;game" "brindle-server;server")
  list(GET pair 0 package)
  list(GET pair 1 component)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${_pkg_out}/${package}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()
install(CODE "set(BRINDLE_SOURCE_DIR \"${CMAKE_SOURCE_DIR}\")
              set(BRINDLE_BINARY_DIR \"${CMAKE_BINARY_DIR}\")
              set(BRINDLE_INSTALL_BINDIR \"${CMAKE_INSTALL_BINDIR}\")" COMPONENT server)
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/BrindleServerFiles.cmake COMPONENT server)

file(WRITE ${_pkg_out}/conffiles "/etc/brindle-server.conf\n")

set(CPACK_PACKAGE_NAME brindle-poker)
set(CPACK_PACKAGE_VENDOR "The Brindle Poker developers")
set(CPACK_PACKAGE_CONTACT "The Brindle Poker developers <developers@brindlepoker.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL game server)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME brindle-poker)
# "games" would ask for the programs in /usr/games; the menu entry files it under Game.
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_GAME_DESCRIPTION
    "Poker against the dealer at casino tables\n\
A single-player casino table game: chips on the Ante, with an equal Super\n\
Bonus, and on the Queens Up; five cards each, the best four-card hand wins;\n\
fold or play one or three times the Ante. With levels, daily tasks, reward\n\
milestones, bonuses and statistics, in a window or a text console, and\n\
brindle-sim, the hand calculator and round simulator.")
# The window draws its text in DejaVu Sans, a file the game opens rather than a library it links.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_SERVER_PACKAGE_NAME brindle-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVER_DESCRIPTION
    "web service of the Brindle Poker game\n\
Keeps the server-side copy of each player: accounts and sessions, the weekly\n\
and friends leaderboards, gifts between friends and the feedback chat, with an\n\
admin page and a stand-in social network, on SQLite or PostgreSQL. Runs as a\n\
hardened systemd service.")
# The spoken dealer's sentences are made by espeak-ng, a program the server runs.
set(CPACK_DEBIAN_SERVER_PACKAGE_RECOMMENDS "espeak-ng")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA ${_pkg_out}/conffiles)
include(CPack)
