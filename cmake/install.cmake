# The three commands and their manual pages, for `cmake --install`, and the
# same three commands side by side in the build tree (build/bin), where the
# quick start finds them before anything is installed.
include(GNUInstallDirs)

set(manual_pages
    ${CMAKE_CURRENT_SOURCE_DIR}/man/kirn.1
    ${CMAKE_CURRENT_SOURCE_DIR}/man/wode.1
    ${CMAKE_CURRENT_SOURCE_DIR}/man/mkbas.1)

install(TARGETS kirn wode mkbas RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CHAIN_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
add_custom_target(chain_commands ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CHAIN_BIN_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          $<TARGET_FILE:kirn> $<TARGET_FILE:wode> $<TARGET_FILE:mkbas> ${CHAIN_BIN_DIR}
  DEPENDS kirn wode mkbas
  COMMENT "Putting kirn, wode and mkbas side by side in ${CHAIN_BIN_DIR}"
  VERBATIM)
