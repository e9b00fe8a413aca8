# Manual pages: NAME.SECTION.in is filled in with the version and release date, compressed
# with gzip -9n (no name or time stamp, as Debian wants, so the package is reproducible) and
# installed into man/manSECTION.
find_program(TESURO_GZIP gzip REQUIRED)

function(tesuro_install_man_page source)
  get_filename_component(page ${source} NAME_WLE)
  get_filename_component(section ${page} LAST_EXT)
  string(SUBSTRING ${section} 1 -1 section)
  set(filled ${CMAKE_CURRENT_BINARY_DIR}/${page})
  configure_file(${source} ${filled} @ONLY)
  add_custom_command(OUTPUT ${filled}.gz
    COMMAND ${TESURO_GZIP} -9n -c ${filled} > ${filled}.gz
    DEPENDS ${filled}
    COMMENT "Compressing the manual page ${page}")
  add_custom_target(man-${page} ALL DEPENDS ${filled}.gz)
  install(FILES ${filled}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
