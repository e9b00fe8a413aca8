# The package's documentation folder as Debian lays it out: the README with the pages it
# links to, the licence as a machine-readable copyright file, and the changelog.
set(TESURO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tesuro)

# copyright: the licence file's holder and text in the Debian format (text lines indented
# by one blank, empty lines written as ".").
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
if(NOT licence MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(Permission.*[^\n])\n*$")
  message(FATAL_ERROR "LICENSE: no \"Copyright (c) …\" line followed by the licence text")
endif()
set(TESURO_COPYRIGHT "${CMAKE_MATCH_1}")
string(REPLACE "\n\n" "\n.\n" TESURO_LICENSE_TEXT "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " TESURO_LICENSE_TEXT " ${TESURO_LICENSE_TEXT}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${PROJECT_BINARY_DIR}/doc/copyright
  @ONLY)

# changelog.gz: the release's entry, dated in the form Debian changelogs use.
execute_process(COMMAND date -u -R -d "${TESURO_RELEASE_DATE} ${TESURO_RELEASE_TIME}"
  OUTPUT_VARIABLE TESURO_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PROJECT_BINARY_DIR}/doc/changelog
  @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/doc/changelog.gz
  COMMAND ${TESURO_GZIP} -9n -c ${PROJECT_BINARY_DIR}/doc/changelog
    > ${PROJECT_BINARY_DIR}/doc/changelog.gz
  DEPENDS ${PROJECT_BINARY_DIR}/doc/changelog
  COMMENT "Compressing the changelog")
add_custom_target(changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/doc/changelog.gz)

install(FILES
    README.md
    ${PROJECT_BINARY_DIR}/doc/copyright
    ${PROJECT_BINARY_DIR}/doc/changelog.gz
  DESTINATION ${TESURO_DOC_DIR})
# The pages and pictures the README links to, at the same relative paths, and the pages and
# JSON schemas it names (tests/package/install_checks.sh checks that every relative link
# resolves and that every docs/ file the README names is there).
install(FILES
    docs/architecture.md
    docs/calc.png
    docs/calc-en.png
    docs/chart.png
    docs/chart-en.png
    docs/chart-large.png
    docs/chart-large-en.png
    docs/english-texts.md
    docs/fee-table-editor.png
    docs/fee-table-editor-en.png
    docs/first-start.png
    docs/first-start-en.png
    docs/journal-entries.png
    docs/journal-entries-en.png
    docs/journal-import.png
    docs/journal-import-en.png
    docs/journal-positions.png
    docs/journal-positions-en.png
    docs/journal-rules.md
    docs/journal-tab.png
    docs/journal-tab-en.png
    docs/journal-year.png
    docs/journal-year-en.png
    docs/option.png
    docs/option-en.png
    docs/rules.png
    docs/rules-en.png
    docs/target-search.md
    docs/tesuro-calc.schema.json
    docs/tesuro-journal.schema.json
  DESTINATION ${TESURO_DOC_DIR}/docs)
