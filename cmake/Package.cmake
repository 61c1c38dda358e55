# The Debian package, made by scripts/package: `cpack -G DEB` in a build configured with the
# prefix /usr gives kurvlek_VERSION_ARCH.deb. dpkg-shlibdeps (dpkg-dev) finds the libraries the
# programs link; Depends adds what they load at run time without linking it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kurvlek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Kurvlek)
set(CPACK_PACKAGE_CONTACT "Kurvlek <kurvlek@kurvlek.se>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "steer a timber truck with a list of driving instructions")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Kurvlek is a program for practising how computer-controlled manoeuvring"
  "works. Pupils write a list of driving instructions and run it; a timber"
  "truck drives it pixel by pixel over one of ten tracks, crashes on walls"
  "and closed barriers, and earns stars in the goal. The user interface is"
  "Swedish."
  "kurvlek-drive runs programs without a window and prints the results as"
  "JSON, for teachers who check their pupils' files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://kurvlek.se/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's font, and the xcb platform plugin that Qt loads to open a window.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-open-sans, fonts-dejavu-core, qt6-qpa-plugins")
# Debian's Swedish catalogue of Qt, for the texts of Qt the program's own catalogue leaves out.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)
