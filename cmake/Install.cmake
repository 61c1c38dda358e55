# What `cmake --install` puts under the prefix (/usr in the Debian package):
#   bin/kurvlek, bin/kurvlek-drive
#   share/kurvlek/data/          the pictures read at run time
#   share/kurvlek/Kurvlek.html   the help page, with its screenshots in share/kurvlek/bilder/
#   share/applications/se.kurvlek.Kurvlek.desktop
#   share/icons/hicolor/NxN/apps/se.kurvlek.Kurvlek.png
#   share/metainfo/se.kurvlek.Kurvlek.metainfo.xml
include(GNUInstallDirs)

set(KURVLEK_APP_ID se.kurvlek.Kurvlek)
set(KURVLEK_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/kurvlek)

install(TARGETS kurvlek-drive RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET kurvlek)
  install(TARGETS kurvlek RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${KURVLEK_SHARE_DIR}/data)
install(FILES ${CMAKE_SOURCE_DIR}/docs/Kurvlek.html DESTINATION ${KURVLEK_SHARE_DIR})
if(EXISTS ${CMAKE_SOURCE_DIR}/docs/bilder)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/bilder DESTINATION ${KURVLEK_SHARE_DIR})
endif()

install(FILES ${CMAKE_SOURCE_DIR}/resources/${KURVLEK_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/${KURVLEK_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icons drawn by tools/assetgen, one picture for each size the desktop asks for.
foreach(size 16 32 48 256)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icon-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${KURVLEK_APP_ID}.png)
endforeach()
