# The voices tool on a small data folder: it speaks every call line (with the
# call's background clips), radio message and tutorial step once, in the
# game's formats; a second run makes nothing; a changed text is spoken again
# alone; a clip whose text is gone is removed; the check fails on a missing clip.
#   -DTOOL=make_voices -DESPEAK=espeak-ng -DIN=fixture data -DWORK=scratch folder
set(data "${WORK}/data")
set(out "${WORK}/out")
file(REMOVE_RECURSE "${WORK}")
file(COPY "${IN}/" DESTINATION "${data}")

function(run expected)
  execute_process(COMMAND "${TOOL}" --jobs 3 --espeak "${ESPEAK}" "${data}" "${out}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "make_voices failed (${rc}): ${text}${err}")
  endif()
  if(NOT text MATCHES "${expected}")
    message(FATAL_ERROR "expected '${expected}', got: ${text}${err}")
  endif()
endfunction()

function(check expect_ok)
  execute_process(COMMAND "${TOOL}" --check "${data}" "${out}" RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(expect_ok AND NOT rc EQUAL 0)
    message(FATAL_ERROR "check failed: ${text}${err}")
  elseif(NOT expect_ok AND (rc EQUAL 0 OR NOT err MATCHES "${ARGN}"))
    message(FATAL_ERROR "check passed or named the wrong clip (${rc}): ${text}${err}")
  endif()
endfunction()

run("voices: 17 made, 0 up to date, 0 removed")
set(theft "Calls/c_fixture_theft/sounds/c_fixture_theft")
set(wavs "${theft}_1.wav" "${theft}_2.wav" "${theft}_3.wav" "${theft}_0.wav"
         "Calls/c_fixture_theft/sounds/cc_fixture_theft_0.wav"
         "Calls_911/c_911_fixture/sounds/c_911_fixture_end.wav" "Calls_911/c_911_fixture/sounds/cc_911_fixture_0.wav"
         "Tutorial/sounds/tutorial_fixture_call.wav" "Audio/Whats/911_what.wav" "Audio/Whats/112_what.wav")
foreach(f IN LISTS wavs)
  if(NOT EXISTS "${out}/${f}")
    message(FATAL_ERROR "no clip ${f}")
  endif()
  # A WAV whose header gives its true size (espeak-ng streams placeholders).
  file(SIZE "${out}/${f}" size)
  file(READ "${out}/${f}" head LIMIT 4 HEX)
  file(READ "${out}/${f}" datasize OFFSET 40 LIMIT 4 HEX)
  string(REGEX REPLACE "(..)(..)(..)(..)" "\\4\\3\\2\\1" datasize "${datasize}")
  math(EXPR datasize "0x${datasize}")
  math(EXPR expected "${size} - 44")
  if(NOT head STREQUAL "52494646" OR NOT datasize EQUAL expected OR size LESS 4000)
    message(FATAL_ERROR "${f}: not a whole WAV (${head}, data ${datasize} of ${expected})")
  endif()
endforeach()
foreach(f "Audio/Radio/male/rvoice_go_0.ogg" "Audio/Radio/male_02/rvoice_go_0.ogg" "Audio/Radio/female/rvoice_go_0.ogg"
          "Audio/Radio/female_02/rvoice_go_0.ogg"
          "Audio/Radio/Dispatcher/radioVoice_dispatcher_03/rvoice_unit_lost_0.ogg")
  if(NOT EXISTS "${out}/${f}")
    message(FATAL_ERROR "no clip ${f}")
  endif()
  file(READ "${out}/${f}" head LIMIT 4 HEX)
  if(NOT head STREQUAL "4f676753")
    message(FATAL_ERROR "${f}: not an Ogg stream (${head})")
  endif()
endforeach()
check(TRUE)

run("voices: 0 made, 17 up to date, 0 removed")

# One line's text changes: that line alone is spoken again.
set(call "${data}/Calls/c_fixture_theft/c_fixture_theft.xml")
file(READ "${call}" xml)
string(REPLACE "My bag is gone" "My purse is gone" xml "${xml}")
file(WRITE "${call}" "${xml}")
check(FALSE "c_fixture_theft_2")
run("voices: 1 made, 16 up to date, 0 removed")

# A line that is no longer there loses its clip.
string(REGEX REPLACE "<dialogOption id=\"3\"[^\n]*\n" "" xml "${xml}")
file(WRITE "${call}" "${xml}")
run("voices: 0 made, 16 up to date, 1 removed")
if(EXISTS "${out}/${theft}_3.wav")
  message(FATAL_ERROR "the clip of a removed line stays")
endif()

file(REMOVE "${out}/Tutorial/sounds/tutorial_fixture_call.wav")
check(FALSE "Tutorial/sounds/tutorial_fixture_call.wav")

# A Polish pass speaks the Polish file's texts into a folder of its own: a
# call line the file has no text for has no clip there, the greetings take
# its words (the 911 one the 112 one's, with its number); its check passes.
set(polish "${out}/Voices/pl-PL")
execute_process(COMMAND "${TOOL}" --jobs 3 --espeak "${ESPEAK}" --language pl-PL "${data}" "${polish}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT text MATCHES "voices: 15 made, 0 up to date, 0 removed")
  message(FATAL_ERROR "the Polish pass (${rc}): ${text}${err}")
endif()
foreach(f "${theft}_1.wav" "${theft}_2.wav" "Calls_911/c_911_fixture/sounds/c_911_fixture_end.wav"
          "Tutorial/sounds/tutorial_fixture_call.wav" "Audio/Whats/911_what.wav" "Audio/Whats/112_what.wav"
          "Audio/Radio/female/rvoice_go_0.ogg")
  if(NOT EXISTS "${polish}/${f}")
    message(FATAL_ERROR "no Polish clip ${f}")
  endif()
endforeach()
if(EXISTS "${polish}/Calls_911/c_911_fixture/sounds/c_911_fixture_1.wav")
  message(FATAL_ERROR "a line without a Polish text was spoken")
endif()
file(STRINGS "${polish}/voices.manifest" manifest)
list(LENGTH manifest entries)
if(NOT entries EQUAL 15)
  message(FATAL_ERROR "the Polish manifest holds ${entries} clips")
endif()
execute_process(COMMAND "${TOOL}" --check --language pl-PL "${data}" "${polish}" RESULT_VARIABLE rc
                OUTPUT_VARIABLE text ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the Polish check failed: ${text}${err}")
endif()
