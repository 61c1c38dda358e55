# The widget-free library: Qt Core and Gui only. One folder a subsystem; state is below all.
set(KURVLEK_CORE_SOURCES
  src/core/track/catalogue.cpp
  src/core/track/barrier.cpp
  src/core/track/placement.cpp
  src/core/track/trackstate.cpp
  src/core/track/picturereader.cpp
  src/core/track/datafolder.cpp
  src/core/program/instruction.cpp
  src/core/program/solutions.cpp
  src/core/engine/motion.cpp
  src/core/engine/probes.cpp
  src/core/engine/clock.cpp
  src/core/engine/virtualclock.cpp
  src/core/engine/realclock.cpp
  src/core/engine/runner.cpp
  src/core/engine/trackopening.cpp
  src/core/progress/outcome.cpp
  src/core/progress/stargallery.cpp
  src/core/files/programfile.cpp
  src/core/files/ownercheck.cpp
)
# The headless drive: a stage without a window and the result kurvlek-drive prints.
set(KURVLEK_DRIVE_SOURCES
  src/drive/headlessstage.cpp
  src/drive/driveresult.cpp
  src/drive/filedrive.cpp
)
