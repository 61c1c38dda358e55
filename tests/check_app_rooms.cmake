cmake_minimum_required(VERSION 3.21)
# Fails when a file of the window's rooms reaches into a room above it: the session, the document, the widgets,
# the dialogs, the aids, the class view, the track editor, the paper and the printing never include the window (they are
# handed what they show), and the widgets include no dialog. The paper is drawn without widgets (kurvlek-drive writes it):
# it includes no widget or print dialog header and, of the window's rooms, only the aids' painters.
#   cmake -DSOURCE_DIR=<repository> -P check_app_rooms.cmake
set(errors "")
foreach(room session document widgets dialogs aids classview trackeditor paper printing)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/src/app ${SOURCE_DIR}/src/app/${room}/*.h
       ${SOURCE_DIR}/src/app/${room}/*.cpp)
  foreach(f ${files})
    file(READ ${SOURCE_DIR}/src/app/${f} text)
    string(REGEX MATCHALL "#include \"app/[^/\"]+/" includes "${text}")
    foreach(inc ${includes})
      string(REGEX MATCH "app/([^/]+)/" _ "${inc}")
      set(to ${CMAKE_MATCH_1})
      if(to STREQUAL "window" OR (room STREQUAL "widgets" AND to STREQUAL "dialogs") OR
         (room STREQUAL "paper" AND NOT to STREQUAL "aids" AND NOT to STREQUAL "paper"))
        string(APPEND errors "src/app/${f} includes from app/${to}\n")
      endif()
    endforeach()
    if(room STREQUAL "paper" AND text MATCHES "#include <Q(Widgets|PrintSupport|Widget|Print|Application)")
      string(APPEND errors "src/app/${f} includes a widget header\n")
    endif()
  endforeach()
endforeach()
if(errors)
  message(FATAL_ERROR "${errors}")
endif()
