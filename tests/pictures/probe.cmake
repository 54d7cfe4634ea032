# The probe, which measures what the pages' pictures show, from the
# programs' own sources; and ratiofree's two units compiled apart, whose
# object files nm lists for the picture of separate compilation. The update
# command draws the pictures from them; tests/CMakeLists.txt checks that what
# they state holds in this build.
file(GLOB probe_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp
     ${CMAKE_CURRENT_LIST_DIR}/*.h)
add_executable(pictures_probe ${probe_sources})
demos_warnings(pictures_probe)
set(units ${demos_files_ratiofree})
list(FILTER units INCLUDE REGEX "[.]cpp$")
list(TRANSFORM units PREPEND ${PROJECT_SOURCE_DIR}/)
add_library(pictures_units OBJECT ${units})
demos_warnings(pictures_units)
# What the update command and the test run: the probe, through the cross
# build's emulator, and nm on the two object files, where there is an nm.
set(demos_pictures_options --)
if(CMAKE_NM)
  set(demos_pictures_options --nm ${CMAKE_NM} --objects
                             $<TARGET_OBJECTS:pictures_units> --)
endif()
list(APPEND demos_pictures_options ${CMAKE_CROSSCOMPILING_EMULATOR}
     $<TARGET_FILE:pictures_probe>)
