# Runs the game once, hermetically, and checks how it ended.
#   PROGRAM        the game executable (or a launcher of it)
#   ARGS           its arguments, separated by '|'
#   INPUT          optional file fed to standard input
#   EXPECT_EXIT    "zero" or "nonzero"
#   EXPECT_OUTPUT  optional regular expression the output must contain
#   REJECT_OUTPUT  optional regular expression the output must not contain
#   PNG, PNG_WIDTH, PNG_HEIGHT  optional picture whose size is checked
#   SEED           optional folder whose files the per-user folder starts with
#   NAME           the test's name (names the run's temporary folder)
#   HERMETIC_RUN   the launcher that serves a local map web service and names
#                  it in the per-user folder's configuration
#   SCRIPT         optional console script, run with --console-script; with
#   CITY           it starts with START_PREFIX (the shared start of a free
#                  game, @CITY@ replaced) and the map-loaded report must give
#                  MAP_COUNTS ("districts=N roads=N waterDistricts=N")
#   STRIP_SCREENSHOTS  the script's #screenshot lines take no picture (headless)
#   KNOWN_DEFAULTS the list of seam defaults a run may reach (seam_defaults_known.txt):
#                  a run whose report names another fails, naming it
#   MAP_SERVICE    optional map service executable that hermetic_run starts
#                  beside the game (its bakes in the run's folder)
#   AS_WRITTEN     with MAP_SERVICE: the seed's developer configuration is
#                  played as written (hermetic_run --as-written)
#   EXPECT_FILES   optional files, separated by '|', that the run must leave in
#                  its per-user folder (paths relative to it), none empty
#   AGAIN_SCRIPT   optional console script of a second run, after a first that
#                  succeeded, on the same per-user folder and without the map
#                  service; it must exit with 0, and its output must contain
#                  AGAIN_OUTPUT
#
# Every run gets a per-user folder of its own in a temporary folder, removed
# afterwards (KEEP_RUN_DIR in the environment keeps it), and may ask no host
# but 127.0.0.1: the game refuses any other with an error line.
cmake_policy(SET CMP0057 NEW)  # IN_LIST
string(REPLACE "|" ";" args "${ARGS}")

set(tmp "$ENV{TMPDIR}")
if(NOT tmp)
  set(tmp "/tmp")
endif()
string(RANDOM LENGTH 10 ALPHABET "abcdefghijklmnopqrstuvwxyz0123456789" suffix)
set(run_dir "${tmp}/controlroom-${NAME}-${suffix}")
set(user_dir "${run_dir}/user")
file(MAKE_DIRECTORY "${user_dir}")
if(SEED)
  file(COPY "${SEED}/" DESTINATION "${user_dir}")
endif()

set(problems "")
set(base_args ${args})
if(SCRIPT)
  set(text "")
  if(CITY)
    if(NOT MAP_COUNTS)
      list(APPEND problems "no map counts for the city '${CITY}' (tests/game/CMakeLists.txt lists them)")
    endif()
    file(READ "${START_PREFIX}" text)
    string(CONFIGURE "${text}" text @ONLY)
  endif()
  file(READ "${SCRIPT}" body)
  if(STRIP_SCREENSHOTS)
    # A picture's line still takes its frame, so a headless run steps the
    # frames its windowed twin steps and plays the same game.
    string(REGEX REPLACE "#screenshot [^\n]*\n" "#wait-frames 0\n" body "${body}")
    # What a window alone judges (faint texts, read from the drawn frames) a
    # headless run does not: a script's expectation of such a fault goes with
    # the pictures, its frame kept.
    string(REGEX REPLACE "#expect-error Layout fault: text too faint against its background[^\n]*\n"
           "#wait-frames 0\n" body "${body}")
  endif()
  get_filename_component(script_name "${SCRIPT}" NAME)
  file(WRITE "${run_dir}/${script_name}" "${text}${body}")
  list(APPEND args --console-script "${run_dir}/${script_name}")
endif()
list(APPEND args --user-dir "${user_dir}" --only-host 127.0.0.1)

if(PNG)
  file(REMOVE "${PNG}")
endif()
set(input_args)
if(INPUT)
  set(input_args INPUT_FILE "${INPUT}")
endif()
set(out "")
set(err "")
set(service_args)
if(MAP_SERVICE)
  set(service_args --map-service "${MAP_SERVICE}" "${run_dir}/mapcache")
  if(AS_WRITTEN)
    list(APPEND service_args --as-written)
  endif()
endif()
if(NOT problems)
  execute_process(COMMAND "${HERMETIC_RUN}" "${user_dir}" ${service_args} -- "${PROGRAM}" ${args} ${input_args}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${out}${err}")
endif()
if(AGAIN_SCRIPT AND NOT problems AND rc EQUAL 0)
  get_filename_component(again_name "${AGAIN_SCRIPT}" NAME)
  configure_file("${AGAIN_SCRIPT}" "${run_dir}/again-${again_name}" COPYONLY)
  execute_process(COMMAND "${HERMETIC_RUN}" "${user_dir}" -- "${PROGRAM}" ${base_args}
                          --console-script "${run_dir}/again-${again_name}" --user-dir "${user_dir}" --only-host 127.0.0.1
                  RESULT_VARIABLE again_rc OUTPUT_VARIABLE again_out ERROR_VARIABLE again_err)
  message("second run:\n${again_out}${again_err}")
  if(NOT again_rc EQUAL 0)
    list(APPEND problems "the second run (${again_name}) ended with ${again_rc}")
  endif()
  if(AGAIN_OUTPUT AND NOT "${again_out}${again_err}" MATCHES "${AGAIN_OUTPUT}")
    list(APPEND problems "the second run's output does not contain '${AGAIN_OUTPUT}'")
  endif()
  if("${again_out}${again_err}" MATCHES "Request to a host this run does not allow")
    list(APPEND problems "the second run asked a host other than 127.0.0.1")
  endif()
endif()
if(EXPECT_FILES AND NOT problems)
  string(REPLACE "|" ";" expected_files "${EXPECT_FILES}")
  foreach(expected IN LISTS expected_files)
    set(size 0)
    if(EXISTS "${user_dir}/${expected}")
      file(SIZE "${user_dir}/${expected}" size)
    endif()
    if(size EQUAL 0)
      list(APPEND problems "the run left no file ${expected} in its per-user folder")
    endif()
  endforeach()
endif()
if(NOT DEFINED ENV{KEEP_RUN_DIR})
  file(REMOVE_RECURSE "${run_dir}")
endif()

if(problems)
elseif(EXPECT_EXIT STREQUAL "zero" AND NOT rc EQUAL 0)
  list(APPEND problems "expected exit code 0, got ${rc}")
elseif(EXPECT_EXIT STREQUAL "nonzero" AND rc EQUAL 0)
  list(APPEND problems "expected a non-zero exit code, got 0")
endif()
if("${out}${err}" MATCHES "Request to a host this run does not allow")
  list(APPEND problems "the run asked a host other than 127.0.0.1")
endif()
if(EXPECT_OUTPUT AND NOT "${out}${err}" MATCHES "${EXPECT_OUTPUT}")
  list(APPEND problems "output does not contain '${EXPECT_OUTPUT}'")
endif()
if(REJECT_OUTPUT AND "${out}${err}" MATCHES "${REJECT_OUTPUT}")
  list(APPEND problems "output contains '${CMAKE_MATCH_0}'")
endif()
if(CITY AND NOT "${out}${err}" MATCHES "MapLoaded ${MAP_COUNTS} ms=")
  list(APPEND problems "${CITY} did not load with ${MAP_COUNTS}")
endif()
# The game reports at its end every seam default its play reached; each must
# be on the known list (a line's first word is a seam's name).
if(KNOWN_DEFAULTS AND DEFINED rc)
  file(STRINGS "${KNOWN_DEFAULTS}" known_lines)
  set(known)
  foreach(line IN LISTS known_lines)
    if(line MATCHES "^([^# \t][^ \t]*)")
      list(APPEND known "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  string(REGEX MATCHALL "Seam default reached: [^\r\n]+" reached "${out}${err}")
  foreach(line IN LISTS reached)
    string(REGEX REPLACE "^Seam default reached: " "" name "${line}")
    string(STRIP "${name}" name)
    if(NOT name IN_LIST known)
      list(APPEND problems "the run reached the default of the seam '${name}', which ${KNOWN_DEFAULTS} does not list")
    endif()
  endforeach()
endif()
if(PNG AND NOT problems)
  if(NOT EXISTS "${PNG}")
    list(APPEND problems "no picture at ${PNG}")
  else()
    file(READ "${PNG}" signature LIMIT 8 HEX)
    if(NOT signature STREQUAL "89504e470d0a1a0a")
      list(APPEND problems "${PNG} is not a PNG file")
    else()
      # The IHDR chunk follows the signature: width and height, big-endian, at bytes 16 and 20.
      file(READ "${PNG}" w OFFSET 16 LIMIT 4 HEX)
      file(READ "${PNG}" h OFFSET 20 LIMIT 4 HEX)
      math(EXPR w "0x${w}")
      math(EXPR h "0x${h}")
      if(NOT w EQUAL PNG_WIDTH OR NOT h EQUAL PNG_HEIGHT)
        list(APPEND problems "picture is ${w}x${h}, expected ${PNG_WIDTH}x${PNG_HEIGHT}")
      endif()
    endif()
  endif()
endif()
if(problems)
  string(REPLACE ";" "\n" problems "${problems}")
  message(FATAL_ERROR "${problems}")
endif()
