# Every preset this host is offered, each built and tested as an IDE does.
execute_process(
  COMMAND python3 ${PROJECT_SOURCE_DIR}/lint/configs.py presets --host Linux
  WORKING_DIRECTORY ${root}
  OUTPUT_VARIABLE presets
  COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" presets "${presets}")
set(preset_needs_ci ninja-build valgrind)
set(preset_needs_asan ninja-build)
set(preset_needs_asan-clang ninja-build clang libclang-rt-14-dev)
foreach(preset IN LISTS presets)
  if(preset)
    ci_proof(presets.${preset} PROCESSORS 2
             NEEDS ${test_command_needs} ccache ${preset_needs_${preset}}
             ENVIRONMENT ${ccache} COMMAND bash ${PROJECT_SOURCE_DIR}/presets/proofs.sh preset ${preset})
  endif()
endforeach()
