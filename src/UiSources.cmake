# The window, its handlers (one file per subsystem) and the dialogs.
set(KURVLEK_UI_SOURCES
  src/app/unit1.cpp
  src/app/prompter.cpp
  src/app/bevelpanel.cpp
  src/app/clicklabel.cpp
  src/app/lines.cpp
  src/app/swedishtranslator.cpp
  src/program/linelistbox.cpp
  src/program/editor.cpp
  src/program/refresh.cpp
  src/track/trackpicture.cpp
  src/track/trackview.cpp
  src/dialogs/unit3.cpp
  src/dialogs/unit4.cpp
  src/dialogs/help.cpp
  src/files/unit2.cpp
)
