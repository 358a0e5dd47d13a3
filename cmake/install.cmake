# The three commands and their manual pages, for `cmake --install`, and the
# same three commands side by side in the build tree (build/bin), where the
# quick start finds them before anything is installed.
include(GNUInstallDirs)

set(manual_pages
    ${CMAKE_CURRENT_SOURCE_DIR}/man/kirn.1
    ${CMAKE_CURRENT_SOURCE_DIR}/man/wode.1
    ${CMAKE_CURRENT_SOURCE_DIR}/man/mkbas.1)

set(chain_programs kirn wode mkbas)
if(TARGET bas2p)
  list(APPEND chain_programs bas2p)
endif()
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/man/bas2p.1)
  list(APPEND manual_pages ${CMAKE_CURRENT_SOURCE_DIR}/man/bas2p.1)
endif()

install(TARGETS ${chain_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The debugger's bridge to pcbasic, where mkbas --debug looks beside itself
# (PREFIX/share/mkbas/bridge).
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/debugger/bridge/
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/mkbas/bridge
        FILES_MATCHING PATTERN "*.py" PATTERN "__pycache__" EXCLUDE)

set(CHAIN_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(chain_program_files)
foreach(program ${chain_programs})
  list(APPEND chain_program_files $<TARGET_FILE:${program}>)
endforeach()
add_custom_target(chain_commands ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CHAIN_BIN_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          ${chain_program_files} ${CHAIN_BIN_DIR}
  DEPENDS ${chain_programs}
  COMMENT "Putting the programs side by side in ${CHAIN_BIN_DIR}"
  VERBATIM)

# The editors' files (Vim, VS Code), under share/ of the prefix.
include(${CMAKE_CURRENT_SOURCE_DIR}/editors/install.cmake OPTIONAL)
