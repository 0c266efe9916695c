# Runs one fuzz target for a bounded time over a fresh copy of its seed corpus.
# -DFUZZER=<program> -DSEEDS=<committed corpus> -DWORK=<scratch folder> -DSECONDS=<n> -DARGS=<options separated by |>
string(REPLACE "|" ";" args "${ARGS}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/findings)
file(GLOB seeds ${SEEDS}/*)
file(COPY ${seeds} DESTINATION ${WORK}/corpus)
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -print_final_stats=1 -artifact_prefix=${WORK}/findings/
          ${args} ${WORK}/corpus
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc)
file(GLOB findings ${WORK}/findings/*)
if(NOT rc EQUAL 0 OR findings)
  message(FATAL_ERROR "${FUZZER} failed (exit ${rc}); findings: ${findings}")
endif()
