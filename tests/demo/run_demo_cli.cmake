# pelmora-demo's command line: the screenshot the README's main command takes, the data folder exported and
# imported, and the failures, each with its exit status. DEMO is the program, OUT a scratch folder; every run names
# a database in OUT, never the user's own.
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

# A PNG of a window at least 400 by 300: the signature, then the width and height in the header chunk.
function(expect_screenshot file)
  if(NOT EXISTS ${file})
    set(failures "${failures}\n  ${file}: not written" PARENT_SCOPE)
    return()
  endif()
  file(READ ${file} head LIMIT 24 HEX)
  string(SUBSTRING "${head}" 0 16 signature)
  string(SUBSTRING "${head}" 32 8 width)
  string(SUBSTRING "${head}" 40 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR width LESS 400 OR height LESS 300)
    set(failures "${failures}\n  ${file}: not a PNG of the window (${head})" PARENT_SCOPE)
  endif()
endfunction()

expect_run(0 --database ${OUT}/first.db --screenshot ${OUT}/built-in.png)
expect_screenshot(${OUT}/built-in.png)

expect_run(0 --database ${OUT}/first.db --export-data ${OUT}/data)
foreach(table CountryArray StateArray FacilityTypeArray FacilityStatusArray VendorFacilityArray
              VendorFacilityAddressArray VendorFacilityContactArray)
  if(NOT EXISTS ${OUT}/data/${table}.txt)
    set(failures "${failures}\n  --export-data wrote no ${table}.txt")
  endif()
endforeach()
expect_run(0 --database ${OUT}/second.db --import-data ${OUT}/data)
if(NOT last_output MATCHES "imported 17 facilities of 3 vendors")
  set(failures "${failures}\n  --import-data said: ${last_output}")
endif()
expect_run(0 --database ${OUT}/second.db --screenshot ${OUT}/imported.png)
expect_screenshot(${OUT}/imported.png)

file(REMOVE ${OUT}/data/StateArray.txt)
expect_run(1 --database ${OUT}/second.db --import-data ${OUT}/data)             # a table file missing
expect_run(1 --database ${OUT}/first.db --screenshot ${OUT}/no-such-folder/shot.png)  # nowhere to write
expect_run(1 --database ${OUT}/first.db/inside-a-file.db --screenshot ${OUT}/never.png)  # no database there
expect_run(2 --database postgresql://localhost/db --screenshot ${OUT}/never.png)  # a URL without a user
expect_run(2 stray-argument)                                                     # usage error
expect_run(2 --database)                                                         # option without its value
expect_run(2 --database ${OUT}/first.db)                                         # no display to show it on
if(EXISTS ${OUT}/never.png)
  set(failures "${failures}\n  a screenshot was written although the database could not be opened")
endif()

if(failures)
  message(FATAL_ERROR "pelmora-demo:${failures}")
endif()
