# The README's commands and the moves a learner makes, each word for word
# as its page gives it.
set(readme ${CMAKE_CURRENT_LIST_DIR}/proofs.sh)
ci_proof(readme.test-command PROCESSORS 2
         NEEDS ${test_command_needs} PAGES "test command"
         FIXTURES_SETUP readme-build COMMAND bash ${readme} test-command)
ci_proof(readme.multi-config PROCESSORS 2 ENVIRONMENT ${ccache}
         NEEDS ${test_command_needs} ninja-build ccache
         PAGES "run command" "test command"
         COMMAND bash ${readme} multi-config)
readme_block("first program" first_program)
readme_block("one-line build" one_line_builds)
# Each line of the block has a proof, which names that line of its page.
string(REGEX MATCH "^(.*):([0-9]+)$" _ "${one_line_builds_FROM}")
set(one_line_page ${CMAKE_MATCH_1})
set(one_line_number ${CMAKE_MATCH_2})
foreach(compiler g++ clang++)
  ci_proof(readme.first-program.${compiler}
           NEEDS ${package_of_${compiler}} PAGES "first program"
           COMMAND bash ${readme} one-line ${compiler} "${first_program}"
                   out/first-program/${compiler})
  set(number ${one_line_number})
  foreach(line IN LISTS one_line_builds)
    string(REGEX MATCH "[a-z0-9_]+/main\\.cpp" main "${line}")
    get_filename_component(program "${main}" DIRECTORY)
    ci_proof(readme.one-line.${program}.${compiler}
             NEEDS ${package_of_${compiler}}
             FROM "\"one-line build\" ${one_line_page}:${number}"
             COMMAND bash ${readme} one-line ${compiler} "${line}")
    math(EXPR number "${number} + 1")
  endforeach()
  ci_proof(readme.separate-compilation.${compiler}
           NEEDS ${package_of_${compiler}} PAGES "separate compilation"
           COMMAND bash ${readme} separate-compilation ${compiler})
endforeach()
ci_proof(readme.debugger.g++ FIXTURES_REQUIRED readme-build
         NEEDS gdb PAGES "test command"
         COMMAND bash ${readme} debugger "out/C# and C++/readme")
ci_proof(readme.debugger.clang++ PROCESSORS 2
         NEEDS clang make gdb ccache cog PAGES "run command"
         ENVIRONMENT ${ccache} COMMAND bash ${readme} debugger clang++)
ci_proof(readme.in-source PAGES "run command"
         COMMAND bash ${readme} in-source)
ci_proof(readme.practise LABELS exercises PROCESSORS 2
         NEEDS ${test_command_needs} PAGES "practise" "test command"
         COMMAND bash ${readme} practise)
ci_proof(readme.practise-alone LABELS exercises NEEDS ${test_command_needs}
         PAGES "practise" COMMAND bash ${readme} practise-alone)
ci_proof(readme.not-built ENVIRONMENT ${ccache}
         NEEDS g++ make libgtest-dev ccache cog PAGES "run command"
         COMMAND bash ${readme} not-built)

# The shape of the pages: the README a learner's, its first command and what
# it prints on its first screen; each page of docs/ for its reader; every
# command whole in its box.
foreach(check first-screen pages boxes)
  ci_proof(readme.${check}
           NEEDS python3-markdown-it
           COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/pages.py ${check})
endforeach()

# Each page as a code host shows it, in a headless Chromium: every picture
# loads, is seen, fits and reads at a phone's width and at 1280 pixels. The
# screenshots stay in out/browser, which the workflow keeps.
file(GLOB shown_pages RELATIVE ${root} ${root}/*.md ${root}/docs/*.md
     ${root}/exercises/*/README.md)
ci_proof(readme.pictures-in-browser
         NEEDS chromium npm:markdown-it@15.2.2 npm:github-markdown-css@5.9.0
               npm:playwright-core@1.66.1
         ENVIRONMENT NODE_PATH=${out}/npm-tools/node_modules
         COMMAND node ${CMAKE_CURRENT_LIST_DIR}/pages-in-browser.js
                 /usr/bin/chromium ${out}/browser ${shown_pages})
set_property(TEST readme.pictures-in-browser PROPERTY FAIL_REGULAR_EXPRESSION
                                                 "(^|\n)FAILED: ")
