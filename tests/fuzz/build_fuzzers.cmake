# Configures and builds the fuzz targets in their own folder with clang (run by the fuzz_build test):
#   cmake -DSOURCE=. -DBINARY=build/fuzz -DCXX=clang++ [-DASSETS=build/assets] [-DGENERATOR=...] \
#         -P tests/fuzz/build_fuzzers.cmake
# The whole engine is built with coverage instrumentation (-fsanitize=fuzzer-no-link) and the
# sanitizers, at -O1 as fuzzing wants, asserts on; nothing of the normal build is touched.
if(NOT EXISTS ${BINARY}/CMakeCache.txt)
  set(extra)
  if(GENERATOR)
    list(APPEND extra -G ${GENERATOR})
  endif()
  if(ASSETS)
    list(APPEND extra -DVALDORRA_FUZZ_ASSETS=${ASSETS})
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} ${extra} -DCMAKE_CXX_COMPILER=${CXX}
            -DCMAKE_BUILD_TYPE=Fuzz "-DCMAKE_CXX_FLAGS_FUZZ=-O1 -g -fsanitize=fuzzer-no-link"
            -DVALDORRA_SANITIZE=ON -DVALDORRA_FUZZ_BUILD=ON -DVALDORRA_BENCH=OFF -DVALDORRA_TESTS=ON
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    file(REMOVE ${BINARY}/CMakeCache.txt)
    message(FATAL_ERROR "configuring the fuzz build in ${BINARY} failed")
  endif()
endif()
include(ProcessorCount)
ProcessorCount(cpus)
if(cpus GREATER 8 OR cpus EQUAL 0)
  set(cpus 8)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} --target valdorra_fuzzers -j ${cpus} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building the fuzz targets failed")
endif()
