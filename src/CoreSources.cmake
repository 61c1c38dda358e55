# Widget-free rule units.
set(KURVLEK_CORE_SOURCES
  src/program/instruction.cpp
  src/program/solutions.cpp
  src/track/catalogue.cpp
  src/track/barrier.cpp
  src/track/placement.cpp
  src/track/trackstate.cpp
  src/engine/motion.cpp
  src/engine/probes.cpp
  src/engine/pacing.cpp
  src/engine/virtualclock.cpp
  src/engine/realclock.cpp
  src/engine/runner.cpp
  src/engine/headlessstage.cpp
  src/progress/outcome.cpp
  src/core/progress/stargallery.cpp
)
