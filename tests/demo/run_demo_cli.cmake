# pelmora-demo's command line: the screenshot the README's main command takes, the data folder written and read
# back, and the failures, each with its exit status. DEMO is the program, OUT a scratch folder.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(failures "")

# Runs the demo with no display; checks the exit status and that stderr names the program on failure.
function(expect_run status)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
                          ${DEMO} ${ARGN}
                  RESULT_VARIABLE actual OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT actual STREQUAL status)
    set(failures "${failures}\n  ${ARGN}: exit ${actual}, expected ${status}\n${err}" PARENT_SCOPE)
  elseif(NOT status EQUAL 0 AND NOT err MATCHES "pelmora-demo: ")
    set(failures "${failures}\n  ${ARGN}: exit ${actual} without saying why" PARENT_SCOPE)
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

# A PNG of the window's size: the signature, then the width and height in the header chunk.
function(expect_screenshot file)
  if(NOT EXISTS ${file})
    set(failures "${failures}\n  ${file}: not written" PARENT_SCOPE)
    return()
  endif()
  file(READ ${file} head LIMIT 24 HEX)
  string(SUBSTRING "${head}" 0 16 signature)
  string(SUBSTRING "${head}" 32 16 size)
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT size STREQUAL "0000049c00000280")
    set(failures "${failures}\n  ${file}: not a 1180x640 PNG (${head})" PARENT_SCOPE)
  endif()
endfunction()

expect_run(0 --screenshot ${OUT}/built-in.png)
expect_screenshot(${OUT}/built-in.png)

expect_run(0 --export-data ${OUT}/data)
foreach(table CountryArray StateArray FacilityTypeArray FacilityStatusArray VendorFacilityArray
              VendorFacilityAddressArray VendorFacilityContactArray)
  if(NOT EXISTS ${OUT}/data/${table}.txt)
    set(failures "${failures}\n  --export-data wrote no ${table}.txt")
  endif()
endforeach()
expect_run(0 --data ${OUT}/data --screenshot ${OUT}/from-folder.png)
expect_screenshot(${OUT}/from-folder.png)

file(REMOVE ${OUT}/data/StateArray.txt)
expect_run(1 --data ${OUT}/data --screenshot ${OUT}/never.png)           # a table file missing
expect_run(1 --screenshot ${OUT}/no-such-folder/shot.png)                # nowhere to write
expect_run(2 stray-argument)                                             # usage error
expect_run(2 --data)                                                     # option without its value
expect_run(2)                                                            # a form with no display to show it on
if(EXISTS ${OUT}/never.png)
  set(failures "${failures}\n  a screenshot was written although the data could not be read")
endif()

if(failures)
  message(FATAL_ERROR "pelmora-demo:${failures}")
endif()
