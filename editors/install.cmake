# The editor files under share/ of the prefix: the Vim files where Vim
# looks for system-wide additions (share/vim/vimfiles, which Debian's Vim
# searches under /usr, not under /usr/local), and the VS Code extension as
# a .vsix, when the test vscode_extension_package has built it (it needs
# node and npm, which the build does not).
set(editors_dir ${CMAKE_CURRENT_SOURCE_DIR}/editors)
install(DIRECTORY ${editors_dir}/vim/
  DESTINATION ${CMAKE_INSTALL_DATADIR}/vim/vimfiles
  FILES_MATCHING PATTERN "*.vim")

set(EDITORS_VSIX ${CMAKE_BINARY_DIR}/editors/basic-toolchain.vsix)
install(FILES ${EDITORS_VSIX}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/${PROJECT_NAME}/vscode
  OPTIONAL)
