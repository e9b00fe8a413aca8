# Manual pages: NAME.SECTION.in is filled in with the version and release date, compressed
# with gzip -9n (no name or time stamp, as Debian wants, so the package is reproducible) and
# installed into man/manSECTION.
#
# A source may hold an English and a Japanese text in one file, in blocks marked by lines
# ".\" en", ".\" ja" and ".\" all" (both); tools/man_page_split.py writes the page of each
# language. A source with a ".\" ja" line gives a Japanese page too, installed into
# man/ja/manSECTION, where man finds it under a Japanese locale; one without is English only.
find_program(TESURO_GZIP gzip REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(tesuro_install_man_page source)
  get_filename_component(page ${source} NAME_WLE)
  get_filename_component(section ${page} LAST_EXT)
  string(SUBSTRING ${section} 1 -1 section)
  set(filled ${CMAKE_CURRENT_BINARY_DIR}/${page}.in)
  configure_file(${source} ${filled} @ONLY)
  file(READ ${filled} text)
  set(languages en)
  if(text MATCHES "(^|\n)\\.\\\\\" ja\n")
    list(APPEND languages ja)
  endif()
  set(split ${PROJECT_SOURCE_DIR}/tools/man_page_split.py)
  foreach(language ${languages})
    if(language STREQUAL en)
      set(out ${CMAKE_CURRENT_BINARY_DIR}/${page})
      set(dir ${CMAKE_INSTALL_MANDIR}/man${section})
    else()
      set(out ${CMAKE_CURRENT_BINARY_DIR}/${language}/${page})
      set(dir ${CMAKE_INSTALL_MANDIR}/${language}/man${section})
      file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${language})
    endif()
    add_custom_command(OUTPUT ${out}.gz
      COMMAND ${Python3_EXECUTABLE} ${split} ${filled} ${language} ${out}
      COMMAND ${TESURO_GZIP} -9n -c ${out} > ${out}.gz
      DEPENDS ${filled} ${split}
      COMMENT "Writing the manual page ${page} (${language})")
    add_custom_target(man-${language}-${page} ALL DEPENDS ${out}.gz)
    install(FILES ${out}.gz DESTINATION ${dir})
  endforeach()
endfunction()
