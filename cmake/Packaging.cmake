# The Debian package: cpack -G DEB in a build folder (tools/package.sh does it all) packs
# what cmake --install installs under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tesuro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tesuro developers")
set(CPACK_PACKAGE_CONTACT "${TESURO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "share trading fee calculator for Japanese brokerage commissions and taxes")
# Debian wraps the long description at 80 columns, each line indented by one blank.
set(CPACK_PACKAGE_DESCRIPTION
  "Tesuro works out, for two commission schedules side by side (unit shares
and mini shares), the brokerage commission, the consumption tax on it, the
purchase cost, the sale proceeds, the capital-gains tax and net gain under
the declared and the withholding regimes, and the lowest sale price that
reaches a target return, exact to the last yen.
.
The package holds the desktop calculator (tesuro), a command
(tesuro-calc) that prints the same reports for expressions given as
arguments or on standard input, and a trade journal (tesuro-journal)
that keeps one's trades in SQLite and works out positions by the tax
office's average cost, the withholding account's running tax, the NISA
allowance, the return with losses carried forward and planned sales.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TESURO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries' packages (SQLite's for tesuro-journal too) come from dpkg-shlibdeps; the window also needs Qt's platform
# plugins (only recommended by Qt's own packages) and a font with Japanese glyphs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TESURO_WINDOW)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk | fonts-ipafont-gothic")
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
