# What `cmake --install` puts in place: the three programs, the desktop menu entry, the icon
# in the hicolor sizes (painted by brindle-icon from the game's art at build time), the
# AppStream metainfo, and screenshots made by brindle's own --screenshot.
include(GNUInstallDirs)

set(BRINDLE_APP_ID "org.brindlepoker.BrindlePoker" CACHE STRING "Reverse-DNS id of the desktop entry, icon and metainfo")
set(_desktop_out ${CMAKE_BINARY_DIR}/desktop)

configure_file(${CMAKE_SOURCE_DIR}/desktop/brindle.desktop.in ${_desktop_out}/${BRINDLE_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/desktop/brindle.metainfo.xml.in ${_desktop_out}/${BRINDLE_APP_ID}.metainfo.xml @ONLY)

brindle_executable(brindle-icon DIRS tools/icon DEPS brindle_scenes brindle_sdl)
set(_icon_stamp ${_desktop_out}/icons.stamp)
add_custom_command(OUTPUT ${_icon_stamp}
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:brindle-icon> ${_desktop_out}/icons ${BRINDLE_APP_ID}
  COMMAND ${CMAKE_COMMAND} -E touch ${_icon_stamp}
  DEPENDS brindle-icon
  COMMENT "Painting the application icon")

# Each screenshot is a console run on a fresh data directory, drawn off-screen at the end.
set(_shots)
foreach(screen home lobby table)
  set(_png ${_desktop_out}/screenshots/${screen}.png)
  set(_script ${CMAKE_SOURCE_DIR}/desktop/screens/${screen}.txt)
  add_custom_command(OUTPUT ${_png}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${_desktop_out}/shot-data-${screen}
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:brindle> --console --fast --seed 7
            --data-dir ${_desktop_out}/shot-data-${screen} --script ${_script} --screenshot ${_png} > /dev/null
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${_desktop_out}/shot-data-${screen}
    DEPENDS brindle ${_script}
    COMMENT "Screenshot of the ${screen} screen")
  list(APPEND _shots ${_png})
endforeach()
add_custom_target(desktop-files ALL DEPENDS ${_icon_stamp} ${_shots})

install(TARGETS brindle brindle-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
if(TARGET brindle-server)
  install(TARGETS brindle-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)
endif()
install(FILES ${_desktop_out}/${BRINDLE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${_desktop_out}/${BRINDLE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
install(DIRECTORY ${_desktop_out}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT game)
install(FILES ${_shots} DESTINATION ${CMAKE_INSTALL_DATADIR}/brindle-poker/screenshots COMPONENT game)

if(TARGET brindle-server)
  include(cmake/BrindlePackage.cmake)
endif()
