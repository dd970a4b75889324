# cr_library(NAME <target> DIR <source dir relative to the repository> [DEPS ...] [PRIVATE_DEPS ...]
#            [EXCLUDE <sub-folder> ...])
#
# One static library per source folder. Its unit tests live in tests/<DIR> and
# become the executable test_<target>; its benchmarks live in bench/<DIR> and
# become bench_<target> (<DIR> without a leading src/). Sources are globbed so adding a file needs no edit here.
# EXCLUDE leaves sub-folders (and their test and benchmark mirrors) to a library
# of their own, for code of a subsystem that needs a subsystem built above it.
set(CR_WARNINGS -Wall -Wextra)
# The test configuration (what CI builds) turns warnings into errors.
option(CR_WERROR "Treat compiler warnings in the project's code as errors" OFF)
if(CR_WERROR)
  list(APPEND CR_WARNINGS -Werror)
endif()

# Precompiled headers, each built once and reused by many targets (GCC only:
# Clang refuses a header built under other definitions): cr_pch for every
# library above the log (the engine's, the game's and the tools') and the
# programs, cr_bench_pch, the same with Google Benchmark, for the benchmarks.
# GCC takes one only as the first file a compile reads, so each carries its
# targets' paths header (the data folder; the benchmarks' adds the source
# tree) and they drop their own; a target whose paths differ (a test's) keeps
# its header and parses the precompiled one as text. Off by default (the test
# build caches better without it); the release build turns it on.
option(CR_PCH "Precompile the standard library and engine/core" OFF)
if(CR_PCH AND CCACHE_PROGRAM)
  # What ccache needs to cache files compiled with a precompiled header.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE_PROGRAM})
endif()
# Paths a target's code reads at run time, as macros in a header of the
# target's own that each of its files includes first, not as -D options: a
# path on the command line differs between source trees and made ccache share
# no object between them; in a header it reaches only the files that use it.
# Each argument is NAME=VALUE; VALUE becomes a string literal.
function(cr_path_defines target)
  set(body "#pragma once\n")
  foreach(def IN LISTS ARGN)
    string(FIND "${def}" "=" eq)
    string(SUBSTRING "${def}" 0 ${eq} name)
    math(EXPR from "${eq} + 1")
    string(SUBSTRING "${def}" ${from} -1 value)
    string(APPEND body "#define ${name} \"${value}\"\n")
  endforeach()
  set(header "${CMAKE_BINARY_DIR}/cr_paths/${target}.h")
  file(CONFIGURE OUTPUT "${header}" CONTENT "${body}" @ONLY)
  target_compile_options(${target} PRIVATE -include "${header}")
endfunction()

# The precompiled header NAME with the paths header of PATHS (NAME=VALUE
# each) and the extra HEADERS after Common.h, made on first use.
function(cr_pch_target name)
  cmake_parse_arguments(PT "" "" "PATHS;HEADERS;LIBS" ${ARGN})
  if(TARGET ${name})
    return()
  endif()
  add_library(${name} STATIC "${CMAKE_SOURCE_DIR}/cmake/pch/Common.cpp")
  target_compile_options(${name} PRIVATE ${CR_WARNINGS})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/src")
  # Only the headers' own libraries: the engine's core links nothing here, as
  # it builds with this header itself.
  target_link_libraries(${name} PRIVATE fmt::fmt ${PT_LIBS})
  target_precompile_headers(${name} PRIVATE "${CMAKE_SOURCE_DIR}/cmake/pch/Common.h" ${PT_HEADERS})
  target_compile_definitions(${name} PRIVATE _REENTRANT)
  cr_path_defines(${name} ${PT_PATHS})
endfunction()

# cr_use_pch(<target> [BENCH]): the target reuses cr_pch (cr_bench_pch with BENCH).
function(cr_use_pch target)
  cmake_parse_arguments(UP "BENCH" "" "" ${ARGN})
  if(NOT CR_PCH)
    return()
  endif()
  if(UP_BENCH)
    set(pch cr_bench_pch)
    cr_pch_target(cr_bench_pch PATHS CONTROLROOM_DATA_DIR=${CONTROLROOM_DATA_DIR}
                                     CONTROLROOM_SOURCE_DIR=${CMAKE_SOURCE_DIR}
                  HEADERS <benchmark/benchmark.h> LIBS benchmark::benchmark)
  else()
    set(pch cr_pch)
    cr_pch_target(cr_pch PATHS CONTROLROOM_DATA_DIR=${CONTROLROOM_DATA_DIR})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch})
  set(own "${CMAKE_BINARY_DIR}/cr_paths/${target}.h")
  set(own_body "")
  if(EXISTS "${own}")
    file(READ "${own}" own_body)
  endif()
  file(READ "${CMAKE_BINARY_DIR}/cr_paths/${pch}.h" pch_body)
  if(own_body STREQUAL pch_body)
    get_target_property(options ${target} COMPILE_OPTIONS)
    list(FIND options "${own}" at)
    if(at GREATER 0)
      math(EXPR flag "${at} - 1")
      list(REMOVE_AT options ${flag} ${at})
      set_target_properties(${target} PROPERTIES COMPILE_OPTIONS "${options}")
    endif()
  endif()
  # SDL's flags define it for the libraries that link SDL; GCC uses the header
  # only where the definitions match, and under g++'s _GNU_SOURCE it changes
  # nothing.
  target_compile_definitions(${target} PRIVATE _REENTRANT)
endfunction()

# Every benchmark binary runs in the suite once, with a minimal pass, so none
# rots: the test fails when the binary fails or a benchmark reports an error.
# EACH runs every benchmark of the binary in a process of its own.
function(cr_bench_test target)
  cmake_parse_arguments(CB "EACH" "" "" ${ARGN})
  set(each "")
  if(CB_EACH)
    set(each --each)
  endif()
  if(CONTROLROOM_TESTS)
    add_test(NAME ${target}.MinimalPass
             COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/run-bench.sh" ${each} $<TARGET_FILE:${target}>
                     --benchmark_min_time=0.01)
    set_tests_properties(${target}.MinimalPass PROPERTIES LABELS bench TIMEOUT 1200
      ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
endfunction()

function(cr_library)
  cmake_parse_arguments(CR "NO_PCH" "NAME;DIR" "DEPS;PRIVATE_DEPS;TEST_DEPS;EXCLUDE" ${ARGN})
  set(src_dir "${CMAKE_SOURCE_DIR}/${CR_DIR}")
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${src_dir}/*.cpp")
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS "${src_dir}/*.h")
  string(REGEX REPLACE "^src/" "" mirror_dir "${CR_DIR}")
  set(test_dir "${CMAKE_SOURCE_DIR}/tests/${mirror_dir}")
  set(bench_dir "${CMAKE_SOURCE_DIR}/bench/${mirror_dir}")
  foreach(sub IN LISTS CR_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${src_dir}/${sub}/")
    list(FILTER hdrs EXCLUDE REGEX "^${src_dir}/${sub}/")
  endforeach()
  if(srcs)
    add_library(${CR_NAME} STATIC ${srcs} ${hdrs})
    target_compile_options(${CR_NAME} PRIVATE ${CR_WARNINGS})
    target_include_directories(${CR_NAME} PUBLIC "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${CR_NAME} PUBLIC ${CR_DEPS} PRIVATE ${CR_PRIVATE_DEPS})
    cr_path_defines(${CR_NAME} CONTROLROOM_DATA_DIR=${CONTROLROOM_DATA_DIR})
    # The log is below the engine's core that the precompiled header holds;
    # NO_PCH: a library whose flags define what the header was not built with.
    if(NOT CR_NAME STREQUAL "engine_log" AND NOT CR_NO_PCH)
      cr_use_pch(${CR_NAME})
    endif()
  else()
    add_library(${CR_NAME} INTERFACE)
    target_include_directories(${CR_NAME} INTERFACE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${CR_NAME} INTERFACE ${CR_DEPS})
  endif()

  # Tests and benchmarks mirror the layout without the leading src/.
  if(CONTROLROOM_TESTS AND EXISTS "${test_dir}")
    file(GLOB_RECURSE tsrcs CONFIGURE_DEPENDS "${test_dir}/*.cpp")
    foreach(sub IN LISTS CR_EXCLUDE)
      list(FILTER tsrcs EXCLUDE REGEX "^${test_dir}/${sub}/")
    endforeach()
    if(tsrcs)
      add_executable(test_${CR_NAME} ${tsrcs})
      target_compile_options(test_${CR_NAME} PRIVATE ${CR_WARNINGS})
      target_link_libraries(test_${CR_NAME} PRIVATE ${CR_NAME} ${CR_TEST_DEPS} GTest::gmock GTest::gtest_main)
      cr_path_defines(test_${CR_NAME} CONTROLROOM_DATA_DIR=${CONTROLROOM_DATA_DIR}
                      CONTROLROOM_TEST_DIR=${test_dir})
      if(NOT CR_NAME STREQUAL "engine_log" AND NOT CR_NO_PCH)
        cr_use_pch(test_${CR_NAME})
      endif()
      # The leak check's thread tracer can crash at exit while it reads the
      # dynamic TLS of threads the GL driver started ("Tracer caught signal
      # 11"): it stops intercepting __tls_get_addr, which the check does not need.
      set(test_env "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-user-data"
                   "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/tsan.supp"
                   "ASAN_OPTIONS=intercept_tls_get_addr=0")
      gtest_discover_tests(test_${CR_NAME} DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 300 LABELS unit ENVIRONMENT "${test_env}")
      # The same tests once more, all in one process in a shuffled order, so
      # that a test depending on what an earlier one left behind is caught. The
      # order's seed is fixed: every run of the suite judges the same order
      # (another seed, `--gtest_random_seed=N`, is a developer's search).
      add_test(NAME test_${CR_NAME}.AllInOneProcessShuffled COMMAND test_${CR_NAME} --gtest_shuffle
               --gtest_random_seed=1)
      set_tests_properties(test_${CR_NAME}.AllInOneProcessShuffled PROPERTIES TIMEOUT 1800 LABELS unit
        ENVIRONMENT "${test_env}")
    endif()
  endif()

  if(CONTROLROOM_BENCH AND EXISTS "${bench_dir}")
    file(GLOB_RECURSE bsrcs CONFIGURE_DEPENDS "${bench_dir}/*.cpp")
    foreach(sub IN LISTS CR_EXCLUDE)
      list(FILTER bsrcs EXCLUDE REGEX "^${bench_dir}/${sub}/")
    endforeach()
    if(bsrcs)
      add_executable(bench_${CR_NAME} ${bsrcs})
      target_link_libraries(bench_${CR_NAME} PRIVATE ${CR_NAME} benchmark::benchmark benchmark::benchmark_main)
      # The source tree, for benchmarks of the tests' regression inputs.
      cr_path_defines(bench_${CR_NAME} CONTROLROOM_DATA_DIR=${CONTROLROOM_DATA_DIR}
                      CONTROLROOM_SOURCE_DIR=${CMAKE_SOURCE_DIR})
      # Benchmarks of a higher library may reuse the runs of a lower one.
      target_include_directories(bench_${CR_NAME} PRIVATE "${CMAKE_SOURCE_DIR}/bench")
      cr_use_pch(bench_${CR_NAME} BENCH)
      add_dependencies(benchmarks bench_${CR_NAME})
      cr_bench_test(bench_${CR_NAME})
    endif()
  endif()
endfunction()

if(NOT TARGET benchmarks)
  add_custom_target(benchmarks)
endif()
