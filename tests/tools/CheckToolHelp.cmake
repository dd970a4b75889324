# Each tool asked for its usage prints it and writes nothing: no file or
# folder named after the option appears where it runs.
#   -DTOOLS=a;b;c  -DWORK=folder
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
foreach(tool IN LISTS TOOLS)
  get_filename_component(name "${tool}" NAME)
  execute_process(COMMAND "${tool}" --help WORKING_DIRECTORY "${WORK}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "usage: ${name}")
    message(FATAL_ERROR "${name} --help: exit ${rc}, output '${out}${err}'")
  endif()
  # An option where the output goes is refused, not written.
  execute_process(COMMAND "${tool}" --check --data WORKING_DIRECTORY "${WORK}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0 OR NOT err MATCHES "usage: ${name}")
    message(FATAL_ERROR "${name} --check --data: exit ${rc}, output '${out}${err}'")
  endif()
  file(GLOB left RELATIVE "${WORK}" "${WORK}/*")
  if(left)
    message(FATAL_ERROR "${name} left '${left}' in its working folder")
  endif()
endforeach()
