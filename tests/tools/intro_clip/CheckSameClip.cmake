# Makes the same card twice and compares the bytes: the packaged clips are
# kept in the repository, so the clip maker must write the same file on every
# run (picture and sound alike).
foreach(n 1 2)
  file(REMOVE "${OUT}.${n}.mp4")
  execute_process(COMMAND "${TOOL}" --card "MAYDAY" 2 "${OUT}.${n}.mp4" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT EXISTS "${OUT}.${n}.mp4")
    message(FATAL_ERROR "make_intro_clip failed: ${rc}")
  endif()
endforeach()
file(SHA256 "${OUT}.1.mp4" first)
file(SHA256 "${OUT}.2.mp4" second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two runs of make_intro_clip wrote different clips")
endif()
