# Runs the data index generator on the fixture folder and compares its output
# with the expected index: folders and files in name order, "\" separators,
# hidden entries left out, call ids from Calls/<id>/<id>.xml (the 911 list from
# Calls_911/<id>/<id>.xml) and incident types from IncidentTypes/. With BAD, a
# folder holding a call file named unlike its folder must fail the index.
if(DEFINED BAD)
  file(REMOVE "${OUT}.bad")
  execute_process(COMMAND "${TOOL}" "${BAD}" "${OUT}.bad" RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(rc EQUAL 0 OR NOT err MATCHES "must be named after its folder")
    message(FATAL_ERROR "a misnamed call file was indexed (${rc}): ${err}")
  endif()
  if(EXISTS "${OUT}.bad")
    message(FATAL_ERROR "a failed index was written")
  endif()
  return()
endif()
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
