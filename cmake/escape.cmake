# Text as CMake list items: a list splits at ';', keeps one after a
# backslash, and groups at '[' and ']', all common in C++ and in shell
# commands. demos_escape(TEXT OUT) sets OUT to TEXT with each of them as a
# control character no source holds, so that TEXT split at its line ends is
# one list item a line; demos_unescape(TEXT OUT) gives them back.
include_guard(GLOBAL)

function(demos_escape text out)
  string(ASCII 1 semicolon)
  string(ASCII 2 open)
  string(ASCII 3 close)
  string(ASCII 4 backslash)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REPLACE "[" "${open}" text "${text}")
  string(REPLACE "]" "${close}" text "${text}")
  string(REPLACE "\\" "${backslash}" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(demos_unescape text out)
  string(ASCII 1 semicolon)
  string(ASCII 2 open)
  string(ASCII 3 close)
  string(ASCII 4 backslash)
  string(REPLACE "${semicolon}" ";" text "${text}")
  string(REPLACE "${open}" "[" text "${text}")
  string(REPLACE "${close}" "]" text "${text}")
  string(REPLACE "${backslash}" "\\" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
