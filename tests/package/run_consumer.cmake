# Installs BUILD_DIR into PREFIX, then configures, builds and tests the consumer project against the installed
# package alone. Fails on the first step that fails. Without BUILD_DIR, PREFIX already holds the package (the Debian
# packages unpacked, scripts/package-check.sh).
function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${output}")
  endif()
  message(STATUS "${what}: done")
endfunction()

file(REMOVE_RECURSE ${CONSUMER_BUILD})
if(BUILD_DIR)
  file(REMOVE_RECURSE ${PREFIX})
  run_step("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})
endif()

set(flags "")
if(SANITIZE)
  set(flags "-fsanitize=address,undefined")  # the installed libraries are instrumented
endif()
if(WITH_WIDGETS)
  set(expect_widgets ON)
else()
  set(expect_widgets OFF)
endif()
# pkg-config finds pelmora.pc through the prefix; CMake finds the package through CMAKE_PREFIX_PATH.
set(ENV{PKG_CONFIG_PATH} "")
run_step("configure the consumer" ${CMAKE_COMMAND} -S ${CONSUMER_SOURCE} -B ${CONSUMER_BUILD} -G ${GENERATOR}
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_BUILD_TYPE=${BUILD_TYPE} "-DCMAKE_CXX_FLAGS=${flags}"
  -DCMAKE_PREFIX_PATH=${PREFIX} -DPELMORA_EXPECT_WIDGETS=${expect_widgets})
run_step("build the consumer" ${CMAKE_COMMAND} --build ${CONSUMER_BUILD} -j 2)
run_step("run the consumer" ${CMAKE_CTEST_COMMAND} --test-dir ${CONSUMER_BUILD} --output-on-failure --no-tests=error)
