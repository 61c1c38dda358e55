# Swedish for the texts Qt draws itself: translations/kurvlek_sv.ts becomes kurvlek_sv.qm, built
# into the window as :/i18n/kurvlek_sv.qm, so the program looks up no file for it.
# `cmake --build build --target update_translations` brings the catalogue in step with the list
# of those texts in translations/qttexts.cpp (the program's own texts are Swedish already).
if(NOT TARGET kurvlek_ui)
  return()
endif()
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
qt_add_translations(kurvlek_ui
  TS_FILES ${CMAKE_SOURCE_DIR}/translations/kurvlek_sv.ts
  SOURCES ${CMAKE_SOURCE_DIR}/translations/qttexts.cpp
  RESOURCE_PREFIX /i18n
  LUPDATE_OPTIONS -locations none)
