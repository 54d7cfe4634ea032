# The hosted Windows job's MSVC lines.
# Each MSVC block of docs/building.md, in a Developer Command Prompt, in
# the checkout, separate compilation first, so no object file of
# another build is there to be linked. cl writes the names of the files
# it compiles to standard output, so the bytes compared are those of a
# second run of what the block built.
readme_block("msvc separate compilation" separate)
list(JOIN separate "\r\nif errorlevel 1 exit /b 1\r\n" separate)
readme_block("msvc one-line build" blocks)
list(PREPEND blocks "${separate}")
set(previous "")
foreach(block IN LISTS blocks)
  string(REGEX MATCH "[a-z0-9_]+\\.exe$" exe "${block}")
  string(REGEX REPLACE "\\.exe$" "" program "${exe}")
  set(name msvc.${program})
  if(block MATCHES "\r\n")
    set(name msvc.separate-compilation)
  endif()
  set(work ${PROJECT_BINARY_DIR}/${name})
  file(MAKE_DIRECTORY ${work})
  file(WRITE ${work}/steps.bat
       "${block}\r\nif errorlevel 1 exit /b 1\r\n\"${CMAKE_COMMAND}\" "
       "-DNAME=${program} -DSCENARIO=output -DWINDOWS=ON "
       "\"-DPROGRAM=${root}/${exe}\" "
       "\"-DEXPECTED=${root}/tests/output/expected/${program}.txt\" "
       "\"-DWORK=${work}/${program}\" \"-DBUILD_COMMAND=${work}/steps.bat\" "
       "\"-P\" \"${root}/tests/check_run.cmake\"\r\n")
  file(TO_NATIVE_PATH ${work}/steps.bat steps)
  ci_proof(${name} RESOURCE_LOCK checkout DEPENDS ${previous}
           COMMAND cmd /c ${steps})
  set_property(TEST ${name} PROPERTY FAIL_REGULAR_EXPRESSION
                                     "(^|\n)FAILED: ")
  set(previous ${name})
endforeach()

# The grade command's CMake route, as docs/teaching.md gives it for MSVC, on
# a small class, with CMake's own choice of compiler: in a Developer
# Command Prompt, MSVC. It copies the checkout, so no other proof writes
# there meanwhile.
find_package(Python3 3.9 COMPONENTS Interpreter REQUIRED)
ci_proof(msvc.grade PAGES "msvc grade command" RESOURCE_LOCK checkout
         COMMAND ${Python3_EXECUTABLE} ${root}/exercises/proofs/grade_msvc.py)
set_property(TEST msvc.grade PROPERTY FAIL_REGULAR_EXPRESSION "(^|\n)FAILED: ")
