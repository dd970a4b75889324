# Runs the data index generator on the fixture folder and compares its output
# with the expected index: folders and files in name order, "\" separators,
# hidden entries left out, call ids from Calls/ (911-only from Calls/911/) and
# incident types from IncidentTypes/.
file(REMOVE "${OUT}")
execute_process(COMMAND "${TOOL}" "${IN}" "${OUT}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "make_data_index failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}" "${EXPECTED}" RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
  file(READ "${OUT}" got)
  message(FATAL_ERROR "the index differs from ${EXPECTED}:\n${got}")
endif()
# A second run over an unchanged folder leaves the file alone.
file(TIMESTAMP "${OUT}" before "%s")
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1)
execute_process(COMMAND "${TOOL}" "${IN}" "${OUT}" RESULT_VARIABLE rc)
file(TIMESTAMP "${OUT}" after "%s")
if(NOT rc EQUAL 0 OR NOT before STREQUAL after)
  message(FATAL_ERROR "an unchanged index was rewritten")
endif()
