# Plays SCRIPT with HOST, once named on the command line and once on standard input, and compares each
# transcript with EXPECTED; the exit status must be 1 when EXPECTED holds a script error, 0 otherwise.
# The transcript played is written to ACTUAL, so a changed expectation can be reviewed and copied over.
# HOST_OPTIONS (optional) go before the script, e.g. --gui.
#
#   cmake -DHOST=... [-DHOST_OPTIONS=...] -DSCRIPT=... -DEXPECTED=... -DACTUAL=... -P run_script.cmake

foreach(variable HOST SCRIPT EXPECTED ACTUAL)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "run_script.cmake needs -D${variable}=...")
  endif()
endforeach()
if(NOT EXISTS "${EXPECTED}")
  message(FATAL_ERROR "no expected transcript ${EXPECTED}")
endif()

file(READ "${EXPECTED}" expected)
if(expected MATCHES "(^|\n)script error ")
  set(expected_status 1)
else()
  set(expected_status 0)
endif()

execute_process(COMMAND "${HOST}" ${HOST_OPTIONS} "${SCRIPT}"
  OUTPUT_VARIABLE from_file ERROR_VARIABLE file_errors RESULT_VARIABLE file_status)
execute_process(COMMAND "${HOST}" ${HOST_OPTIONS} INPUT_FILE "${SCRIPT}"
  OUTPUT_VARIABLE from_stdin ERROR_VARIABLE stdin_errors RESULT_VARIABLE stdin_status)
file(WRITE "${ACTUAL}" "${from_file}")

set(failures "")
if(NOT from_file STREQUAL expected)
  find_program(DIFF diff)
  if(DIFF)
    execute_process(COMMAND "${DIFF}" -u "${EXPECTED}" "${ACTUAL}" OUTPUT_VARIABLE difference)
    string(APPEND failures "the transcript differs from the expected one:\n${difference}\n")
  else()
    string(APPEND failures "expected transcript:\n${expected}\nplayed transcript:\n${from_file}\n")
  endif()
endif()
if(NOT from_stdin STREQUAL from_file)
  string(APPEND failures "the script read from standard input gives another transcript:\n${from_stdin}\n")
endif()
if(NOT file_status STREQUAL expected_status OR NOT stdin_status STREQUAL expected_status)
  string(APPEND failures
    "exit status ${file_status} (file) and ${stdin_status} (standard input), expected ${expected_status}\n")
endif()
if(NOT file_errors STREQUAL "" OR NOT stdin_errors STREQUAL "")
  string(APPEND failures "standard error was not empty:\n${file_errors}${stdin_errors}\n")
endif()

if(NOT failures STREQUAL "")
  # Printed as it is (an error message would be re-wrapped), then the test fails.
  message("${failures}")
  message(FATAL_ERROR "${SCRIPT} did not play as expected")
endif()
