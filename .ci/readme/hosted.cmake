# The hosted jobs on Windows and macOS: the README's commands as a learner
# types them, in the checkout itself.
if(CMAKE_HOST_WIN32)
  set(shell cmd /c)
else()
  set(shell sh -c)
endif()
ci_proof(readme.run-command PAGES "run command" COMMAND ${shell} "${run_command}")
ci_proof(readme.test-command PAGES "test command" DEPENDS readme.run-command
         COMMAND ${shell} "${test_command}")
