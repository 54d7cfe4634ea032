# The job platforms: clang++ with libc++, i686, s390x and aarch64 under
# qemu, and Windows under wine, each a cell as the matrix's are.
foreach(std IN LISTS standards)
  matrix_cell(libc++-c++${std} COST 40
              NEEDS clang libc++-dev libc++abi-dev
              OPTIONS -DCMAKE_CXX_COMPILER=clang++
              -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_CXX_STANDARD=${std})
endforeach()
# The i686 programs run here, on the i386 run-time.
matrix_cell(i686 COST 35 NEEDS g++-i686-linux-gnu lib32stdc++6 OPTIONS
            -DCMAKE_TOOLCHAIN_FILE=${root}/cmake/toolchains/i686-linux-gnu.cmake)
set(emulated_cost_s390x 55)
set(emulated_cost_aarch64 40)
# The machine's locale archive is little-endian, which a big-endian s390x
# program cannot read: its comma-locale test skips, said in the cell's
# summary.
set(emulated_environment_s390x DEMOS_NO_SKIPS=false)
foreach(target s390x aarch64)
  matrix_cell(
    ${target}
    COST ${emulated_cost_${target}}
    NEEDS g++-${target}-linux-gnu qemu-user
    OPTIONS
      -DCMAKE_TOOLCHAIN_FILE=${root}/cmake/toolchains/${target}-linux-gnu.cmake
    ENVIRONMENT ${emulated_environment_${target}}
    EMULATOR qemu-${target} -L /usr/${target}-linux-gnu)
endforeach()
# A fresh, quiet wine, its server up before the cell starts: a server started
# inside a test would inherit that test's pipes and hang it. Very rarely, on
# a loaded machine, wine starts no program at all; wine-once-more, beside
# this file, then tries once more, and says so in the cell's folder.
set(wine WINEPREFIX=${out}/wine WINEDEBUG=-all
         WINE_ONCE_MORE_LOG=${out}/matrix/windows/wine-once-more.log)
ci_proof(platforms.wine-start LABELS matrix FIXTURES_SETUP wine
         NEEDS wine wine64 ENVIRONMENT ${wine} COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/proofs.sh wine-start)
ci_proof(platforms.wine-stop LABELS matrix FIXTURES_CLEANUP wine
         NEEDS wine wine64 ENVIRONMENT ${wine} COMMAND wineserver -k)
matrix_cell(
  windows
  COST 80
  NEEDS g++-mingw-w64-x86-64-posix wine wine64
  OPTIONS -DCMAKE_TOOLCHAIN_FILE=${root}/cmake/toolchains/x86_64-w64-mingw32.cmake
          -DCMAKE_CROSSCOMPILING_EMULATOR=${CMAKE_CURRENT_LIST_DIR}/wine-once-more
  # Windows has no SIGPIPE and no file-size limit, and its run-time takes no
  # locale from the environment: those tests skip there, each said in the
  # cell's summary.
  ENVIRONMENT ${wine} DEMOS_NO_SKIPS=false
  FIXTURES_REQUIRED wine
  EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-once-more)
# The exercises' checks built for Windows, as their one-line commands build
# them, and run under the same wine, once more where it starts nothing.
ci_proof(platforms.exercises-windows LABELS exercises FIXTURES_REQUIRED wine
         NEEDS g++-mingw-w64-x86-64-posix wine wine64
         ENVIRONMENT ${wine}
         COMMAND ${CMAKE_COMMAND} -DWINE=${CMAKE_CURRENT_LIST_DIR}/wine-once-more
                 -P ${root}/exercises/proofs/windows.cmake)

versions_proof(within)
