# Writes the build manifest into the packaged data folder, so the running game
# can name its build. Run by the build (cmake -P) with OUT and SOURCE_DIR set.
find_package(Git QUIET)
set(build_number "0")
set(commit "unknown")
set(branch "unknown")
if(GIT_FOUND)
  execute_process(COMMAND "${GIT_EXECUTABLE}" rev-list --count HEAD WORKING_DIRECTORY "${SOURCE_DIR}"
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(rc EQUAL 0)
    set(build_number "${out}")
  endif()
  execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse HEAD WORKING_DIRECTORY "${SOURCE_DIR}"
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(rc EQUAL 0)
    set(commit "${out}")
  endif()
  execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --abbrev-ref HEAD WORKING_DIRECTORY "${SOURCE_DIR}"
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(rc EQUAL 0)
    set(branch "${out}")
  endif()
endif()
string(TIMESTAMP start "%Y-%m-%dT%H:%M:%SZ" UTC)
file(WRITE "${OUT}.tmp" "{\n"
  "    \"buildNumber\": \"${build_number}\",\n"
  "    \"buildStartTime\": \"${start}\",\n"
  "    \"scmCommitId\": \"${commit}\",\n"
  "    \"scmBranch\": \"${branch}\"\n"
  "}\n")
file(RENAME "${OUT}.tmp" "${OUT}")
