# The fuzzing tree (preset "fuzz", clang): the platform-neutral core built
# with libFuzzer's coverage, AddressSanitizer and UBSan; its tests are the
# fuzz targets, each run for a fixed number of inputs.
option(QV_FUZZ "Build the fuzz targets instead of the tests" OFF)
set(QV_FUZZ_RUNS 50000 CACHE STRING "Inputs each fuzz target runs in the tests")
if(QV_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# qv_fuzz_target(<name> SOURCES <target sources> LIBS <the pure libraries it drives> [RUNS n])
# fuzzers/fuzz_<name> in the fuzzing tree, nothing elsewhere. The build
# writes its seed corpus into fuzz-seeds/<name>; the test fuzz.<name> runs it
# over a fresh copy for RUNS inputs from a fixed random seed.
function(qv_fuzz_target name)
  if(NOT QV_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "RUNS" "SOURCES;LIBS" ${ARGN})
  if(NOT F_RUNS)
    set(F_RUNS ${QV_FUZZ_RUNS})
  endif()
  set(target fuzz_${name})
  set(seeds ${CMAKE_BINARY_DIR}/fuzz-seeds/${name})
  add_executable(${target} ${F_SOURCES})
  target_link_libraries(${target} PRIVATE ${F_LIBS} qv_fuzz_support)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${seeds}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${seeds}
    COMMAND ${target} -qv_write_seeds=${seeds}
    COMMENT "Writing the seeds of ${target}")
  add_test(NAME fuzz.${name}
    COMMAND ${CMAKE_COMMAND} -DFUZZER=$<TARGET_FILE:${target}> -DSEEDS=${seeds}
            -DWORK=${CMAKE_BINARY_DIR}/fuzz-runs/${name} -DRUNS=${F_RUNS} -P ${QV_FUZZ_RUN_SCRIPT})
  set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT 300 LABELS fuzz)
endfunction()
set(QV_FUZZ_RUN_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/fuzz-run.cmake)
