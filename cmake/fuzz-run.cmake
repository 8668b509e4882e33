# One bounded fuzz run of the tests: a fixed number of inputs from a fixed
# random seed over the target's seeds, the new inputs in a fresh folder so
# that every run starts alike. Fails on a crash, a leak, a timeout or a
# broken invariant.
#
# Alike to the input: libFuzzer takes the operands of the target's
# comparisons into its mutations, addresses among them, so the run goes
# without address randomisation where the system allows it; and it does not
# reread its corpus folder every second, whose reads, timed by the clock,
# move the heap's addresses.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND setarch -R true RESULT_VARIABLE no_randomisation OUTPUT_QUIET ERROR_QUIET)
if(no_randomisation EQUAL 0)
  set(launcher setarch -R)
else()
  message(WARNING "setarch -R is refused here: the run's inputs may differ from one run to the next")
  set(launcher)
endif()
execute_process(COMMAND ${launcher} ${FUZZER} -runs=${RUNS} -seed=1 -reload=0 -timeout=10 -rss_limit_mb=2048
                        -print_final_stats=1 -artifact_prefix=${WORK}/ ${WORK} ${SEEDS}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); the input is in ${WORK}")
endif()
