# What `cmake --install` puts under the prefix (/usr in the Debian package):
#   bin/kurvlek, bin/kurvlek-drive
#   share/kurvlek/data/          the pictures read at run time
#   share/kurvlek/Kurvlek.html   the help page, with its screenshots in share/kurvlek/bilder/
#   share/applications/se.kurvlek.Kurvlek.desktop
#   share/icons/hicolor/NxN/apps/se.kurvlek.Kurvlek.png, scalable/apps/se.kurvlek.Kurvlek.svg
#   share/metainfo/se.kurvlek.Kurvlek.metainfo.xml
#   share/mime/packages/se.kurvlek.Kurvlek.xml   the types of a pupil's file (*.kvl) and of a
#                                                track file (*.kvbana) and of a course (*.kvkurs)
#   share/icons/hicolor/NxN/mimetypes/application-x-kurvlek-bana.png, scalable/mimetypes/….svg
#                                                the track file's icon
#   share/icons/hicolor/…/mimetypes/application-x-kurvlek-kurs.png, .svg   the course file's
#   share/man/man1/kurvlek.1, kurvlek-drive.1    made by help2man from each program's --help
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
install(FILES ${CMAKE_SOURCE_DIR}/resources/${KURVLEK_APP_ID}.mime.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${KURVLEK_APP_ID}.xml)
install(FILES ${CMAKE_SOURCE_DIR}/resources/${KURVLEK_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The icons drawn by tools/assetgen, one picture for each size the desktop asks for.
foreach(size 16 32 48 256)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icon-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${KURVLEK_APP_ID}.png)
endforeach()
# The track file's icon, under the name the desktop looks for first for its type (the type with
# "-" for "/"), which the type also names.
set(KURVLEK_TRACK_ICON application-x-kurvlek-bana)
install(FILES ${CMAKE_SOURCE_DIR}/resources/${KURVLEK_TRACK_ICON}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes)
foreach(size 16 32 48 256)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/kvbana-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes
    RENAME ${KURVLEK_TRACK_ICON}.png)
endforeach()
# The course file's icon, likewise.
set(KURVLEK_COURSE_ICON application-x-kurvlek-kurs)
install(FILES ${CMAKE_SOURCE_DIR}/resources/${KURVLEK_COURSE_ICON}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes)
foreach(size 16 32 48 256)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/kvkurs-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes
    RENAME ${KURVLEK_COURSE_ICON}.png)
endforeach()

# The man pages, made from --help and --version when the programs are built, so that they say
# what the programs say; docs/man/PROGRAM.h2m adds the one-line summary and the sections --help
# has not. help2man runs each program by its bare name, as a user types it, in a UTF-8 locale.
find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(man_pages "")
  foreach(program kurvlek kurvlek-drive)
    if(NOT TARGET ${program})
      continue()
    endif()
    set(include ${CMAKE_SOURCE_DIR}/docs/man/${program}.h2m)
    set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
    add_custom_command(OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${CMAKE_COMMAND} -E env "PATH=$<TARGET_FILE_DIR:${program}>:$ENV{PATH}"
              ${HELP2MAN} --no-info --section=1 --locale=C.UTF-8 --include=${include}
              --output=${page} ${program}
      DEPENDS ${program} ${include}
      COMMENT "help2man ${program}"
      VERBATIM)
    list(APPEND man_pages ${page})
  endforeach()
  add_custom_target(man_pages ALL DEPENDS ${man_pages})
  install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "help2man is missing: no man pages (scripts/setup installs it)")
endif()
