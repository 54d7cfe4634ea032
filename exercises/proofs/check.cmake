# A proof of an exercise's check: builds it, then runs it; a test, not the
# build, builds the check, so an answer that stops it compiling fails this
# test alone. A failure ends with a line that starts "FAILED: ", which fails
# the test.
#
#   cmake -DNAME=<exercise> -DCHECK=<check program> [-DLAUNCHER=<emulator>]
#         [-DBUILD=<build folder> -DTARGET=<check target> -DCONFIG=<config>]
#         -DEXPECT=<what> [-DREADME=<README.md> -DPROGRAM=<program>]
#         -P check.cmake
#
# The check must pass (EXPECT=passes), fail as the README's "start fails
# with" block begins (EXPECT=starts), tell steps 1 to STEP done and the one
# after next (EXPECT=step, -DSTEP=<number>), or say what an answer's expect.txt
# lists (EXPECT=<file>, see answers.cmake); PROGRAM must print the README's
# "expected output" block. Without CHECK, the build has no exercises, and
# this says how to add them.
cmake_minimum_required(VERSION 3.20)

if(NOT CHECK)
  message("FAILED: ${BUILD} has no exercises. Configure it with them, as "
          "the README's Practise says:\n"
          "  cmake -S \"${SOURCE}\" -B \"${BUILD}\" -DDEMOS_EXERCISES=ON")
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/readme.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/answers.cmake)

if(EXPECT STREQUAL "passes" OR EXPECT STREQUAL "starts"
   OR EXPECT STREQUAL "step")
  set(expect "${EXPECT}")
else()
  file(READ "${EXPECT}" expect)
endif()

if(TARGET)
  set(config_option "")
  if(CONFIG)
    set(config_option --config ${CONFIG})
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${TARGET}
            ${config_option}
    RESULT_VARIABLE built
    OUTPUT_VARIABLE build_log
    ERROR_VARIABLE build_log)
  if(expect MATCHES "compiler says: ([^\n]*)")
    set(said "${CMAKE_MATCH_1}")
    string(FIND "${build_log}" "${said}" found)
    if(built EQUAL 0 OR found EQUAL -1)
      message("${build_log}")
      message("FAILED: ${TARGET} should not compile, with an error that "
              "says \"${said}\"")
    endif()
    return()
  endif()
  message("${build_log}")
  if(NOT built EQUAL 0)
    message("FAILED: ${TARGET} does not compile with the exercise as it is "
            "now. The compiler's first error above names the file and the "
            "line; in the check, the comment at that line or just above it "
            "says what it needs.")
    return()
  endif()
endif()

execute_process(COMMAND ${LAUNCHER} ${CHECK} RESULT_VARIABLE status
                OUTPUT_VARIABLE said ERROR_VARIABLE said)

# A proof: the check's own output, indented, so that its FAILED lines are
# not the proof's.
string(REGEX REPLACE "\n$" "" shown "${said}")
string(REPLACE "\n" "\n  | " shown "  | ${shown}")
message("${NAME}'s check said:\n${shown}")
if(expect STREQUAL "starts")
  readme_text("start fails with" begins "${README}")
  string(LENGTH "${begins}" length)
  string(SUBSTRING "${said}" 0 ${length} first)
  if(status EQUAL 0 OR NOT first STREQUAL begins)
    message("FAILED: the check of ${NAME}'s starting point does not fail "
            "with the lines ${README} shows after <!-- ci: start fails with "
            "-->. If the starting point was changed on purpose, note it: "
            "cmake -DNOTE=ON -P exercises/starts.cmake")
  endif()
  return()
endif()
if(expect STREQUAL "step")
  math(EXPR next "${STEP} + 1")
  foreach(done RANGE 1 ${STEP})
    if(NOT "\n${said}" MATCHES "\nStep ${done} of [0-9]+ is done: ")
      message("FAILED: the check of ${NAME}'s steps/${STEP} does not say that "
              "step ${done} is done")
    endif()
  endforeach()
  if(status EQUAL 0
     OR NOT said MATCHES "(^|\n)Step ${next} of [0-9]+ is next: ")
    message("FAILED: the check of ${NAME}'s steps/${STEP} does not fail with "
            "step ${next} next")
  endif()
  return()
endif()
if(expect MATCHES "(^|\n)passes(\n|$)")
  if(NOT status EQUAL 0)
    message("FAILED: the check of ${NAME} should pass. If it says that a "
            "file is not as the project gives it, and check.h, a check or a "
            "solution was changed on purpose, note them again: cmake "
            "-DNOTE=ON -P exercises/starts.cmake")
  endif()
elseif(status EQUAL 0)
  message("FAILED: the check of ${NAME} passes, yet should fail")
endif()
exercises_says("${expect}" lines)
foreach(line IN LISTS lines)
  exercises_holds("${said}" "${line}" holds)
  if(NOT holds)
    demos_unescape("${line}" line)
    message("FAILED: the check of ${NAME} should say this line:\n${line}")
  endif()
endforeach()

if(PROGRAM)
  readme_text("expected output" shows "${README}")
  execute_process(COMMAND ${LAUNCHER} ${PROGRAM} OUTPUT_VARIABLE printed
                  RESULT_VARIABLE status)
  if(NOT printed STREQUAL shows OR NOT status EQUAL 0)
    message("FAILED: ${PROGRAM} prints other bytes than ${README} shows "
            "after <!-- ci: expected output -->:\n${printed}")
  endif()
endif()
