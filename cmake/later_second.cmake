# demos_later_second() returns once the clock shows a later second than when
# it was called, so that a program seeded by the clock, time(0), and run
# again after it, is seeded otherwise. A later second, not just another: a
# virtual machine's clock may step back. Then a tenth of a second more:
# glibc's time() reads a coarse clock, which at the turn of a second may lag
# the exact one by a tick.
function(demos_later_second)
  string(TIMESTAMP called "%s")
  string(TIMESTAMP now "%s")
  while(now LESS_EQUAL called)
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.1)
    string(TIMESTAMP now "%s")
  endwhile()
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.1)
endfunction()
