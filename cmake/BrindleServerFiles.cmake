# Run by `cmake --install` (and so by cpack): the service unit and the config file go where the
# system looks for them. Under /usr they are /lib/systemd/system and /etc, as Debian has them;
# under any other prefix, that prefix's lib/systemd/system and etc.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(_etc "/etc")
  set(_units "/lib/systemd/system")
else()
  set(_etc "${CMAKE_INSTALL_PREFIX}/etc")
  set(_units "${CMAKE_INSTALL_PREFIX}/lib/systemd/system")
endif()
set(BRINDLE_SERVER_BIN "${CMAKE_INSTALL_PREFIX}/${BRINDLE_INSTALL_BINDIR}/brindle-server")
set(BRINDLE_SERVER_CONF "${_etc}/brindle-server.conf")
configure_file("${BRINDLE_SOURCE_DIR}/packaging/brindle-server.service"
               "${BRINDLE_BINARY_DIR}/packaging/brindle-server.service" @ONLY)
file(INSTALL DESTINATION "${_units}" TYPE FILE FILES "${BRINDLE_BINARY_DIR}/packaging/brindle-server.service")
file(INSTALL DESTINATION "${_etc}" TYPE FILE FILES "${BRINDLE_SOURCE_DIR}/packaging/brindle-server.conf")
