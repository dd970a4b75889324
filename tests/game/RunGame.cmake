# Runs the game once and checks how it ended.
#   PROGRAM        the game executable
#   ARGS           its arguments, separated by '|'
#   INPUT          optional file fed to standard input
#   EXPECT_EXIT    "zero" or "nonzero"
#   EXPECT_OUTPUT  optional regular expression the output must contain
#   PNG, PNG_WIDTH, PNG_HEIGHT  optional picture whose size is checked
#   SEED, USER_DIR optional folder whose files the per-user folder starts with
string(REPLACE "|" ";" args "${ARGS}")
if(SEED)
  file(REMOVE_RECURSE "${USER_DIR}")
  file(COPY "${SEED}/" DESTINATION "${USER_DIR}")
endif()
if(PNG)
  file(REMOVE "${PNG}")
endif()
set(input_args)
if(INPUT)
  set(input_args INPUT_FILE "${INPUT}")
endif()
execute_process(COMMAND "${PROGRAM}" ${args} ${input_args}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(EXPECT_EXIT STREQUAL "zero" AND NOT rc EQUAL 0)
  message(FATAL_ERROR "expected exit code 0, got ${rc}")
elseif(EXPECT_EXIT STREQUAL "nonzero" AND rc EQUAL 0)
  message(FATAL_ERROR "expected a non-zero exit code, got 0")
endif()
if(EXPECT_OUTPUT AND NOT "${out}${err}" MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "output does not contain '${EXPECT_OUTPUT}'")
endif()
if(PNG)
  if(NOT EXISTS "${PNG}")
    message(FATAL_ERROR "no picture at ${PNG}")
  endif()
  file(READ "${PNG}" signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${PNG} is not a PNG file")
  endif()
  # The IHDR chunk follows the signature: width and height, big-endian, at bytes 16 and 20.
  file(READ "${PNG}" w OFFSET 16 LIMIT 4 HEX)
  file(READ "${PNG}" h OFFSET 20 LIMIT 4 HEX)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  if(NOT w EQUAL PNG_WIDTH OR NOT h EQUAL PNG_HEIGHT)
    message(FATAL_ERROR "picture is ${w}x${h}, expected ${PNG_WIDTH}x${PNG_HEIGHT}")
  endif()
endif()
