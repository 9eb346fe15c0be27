# pelmora-demo's command line: the screenshot the README's main command takes, the data folder exported and
# imported (the same files again after an import, the last record without its line break, bytes that are not UTF-8
# refused), exports to a full disk and over a link, and the failures, each with its exit status and its words. DEMO is the program, OUT a scratch folder; every run names
# a database in OUT, never the user's own.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(failures "")

# Runs the demo with no display, after PREFIX (a command that runs it in a hostile environment) when given;
# checks the exit status and that stderr names the program on failure.
function(expect_run status)
  cmake_parse_arguments(RUN "" "" "PREFIX" ${ARGN})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
                          ${RUN_PREFIX} ${DEMO} ${RUN_UNPARSED_ARGUMENTS}
                  RESULT_VARIABLE actual OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT actual STREQUAL status)
    set(failures "${failures}\n  ${ARGN}: exit ${actual}, expected ${status}\n${err}" PARENT_SCOPE)
  elseif(NOT status EQUAL 0 AND NOT err MATCHES "pelmora-demo: ")
    set(failures "${failures}\n  ${ARGN}: exit ${actual} without saying why" PARENT_SCOPE)
  endif()
  set(last_output "${out}" PARENT_SCOPE)
  set(last_error "${err}" PARENT_SCOPE)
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

set(tables CountryArray StateArray FacilityTypeArray FacilityStatusArray Vendors VendorFacilityArray
           VendorFacilityAddressArray VendorFacilityContactArray)

# Export, import into a new database, export again: the same files.
expect_run(0 --database ${OUT}/first.db --export-data ${OUT}/data)
foreach(table ${tables})
  if(NOT EXISTS ${OUT}/data/${table}.csv)
    set(failures "${failures}\n  --export-data wrote no ${table}.csv")
  endif()
endforeach()
expect_run(0 --database ${OUT}/second.db --import-data ${OUT}/data)
if(NOT last_output MATCHES "imported 17 facilities of 3 vendors")
  set(failures "${failures}\n  --import-data said: ${last_output}")
endif()
expect_run(0 --database ${OUT}/second.db --export-data ${OUT}/again)
foreach(table ${tables})
  file(READ ${OUT}/data/${table}.csv first HEX)
  file(READ ${OUT}/again/${table}.csv second HEX)
  if(NOT first STREQUAL second)
    set(failures "${failures}\n  ${table}.csv differs after export, import and export")
  endif()
endforeach()
expect_run(0 --database ${OUT}/second.db --screenshot ${OUT}/imported.png)
expect_screenshot(${OUT}/imported.png)

# The last record without its line break is imported too.
file(COPY ${OUT}/data/ DESTINATION ${OUT}/no-final-break)
file(READ ${OUT}/no-final-break/VendorFacilityArray.csv facilities)
string(REGEX REPLACE "\r\n$" "" facilities "${facilities}")
file(WRITE ${OUT}/no-final-break/VendorFacilityArray.csv "${facilities}")
expect_run(0 --database ${OUT}/third.db --import-data ${OUT}/no-final-break)
if(NOT last_output MATCHES "imported 17 facilities of 3 vendors")
  set(failures "${failures}\n  without a final line break --import-data said: ${last_output}")
endif()

# Bytes that are not UTF-8 are refused with the file, line and column, and the database keeps what it held.
file(COPY ${OUT}/data/ DESTINATION ${OUT}/latin1)
execute_process(COMMAND printf "FacilityStatusID,Name\\r\\n1,Active\\r\\n2,Inactiv\\351\\r\\n"
                OUTPUT_FILE ${OUT}/latin1/FacilityStatusArray.csv)
expect_run(1 --database ${OUT}/second.db --import-data ${OUT}/latin1)
if(NOT last_error MATCHES "FacilityStatusArray.csv: line 3, column 2 \\(Name\\): bytes that are not UTF-8")
  set(failures "${failures}\n  a Latin-1 byte was refused as: ${last_error}")
endif()
expect_run(0 --database ${OUT}/second.db --export-data ${OUT}/after-refusal)
foreach(table ${tables})
  file(READ ${OUT}/data/${table}.csv first HEX)
  file(READ ${OUT}/after-refusal/${table}.csv second HEX)
  if(NOT first STREQUAL second)
    set(failures "${failures}\n  a refused import changed ${table}")
  endif()
endforeach()

# A disk that fills: the file size limit makes the writes fail; the export says so, exits 1 and leaves nothing.
find_program(PRLIMIT prlimit)
if(PRLIMIT)
  # Room for the database's shared-memory file (32 KB), not for the states of every country (over 100 KB).
  expect_run(1 --database ${OUT}/first.db --export-data ${OUT}/full PREFIX ${PRLIMIT} --fsize=40000 --)
  if(NOT last_error MATCHES "StateArray.csv: File too large")
    set(failures "${failures}\n  an export past the file size limit said: ${last_error}")
  endif()
  file(GLOB left ${OUT}/full/*)
  if(left)
    set(failures "${failures}\n  an export to a full disk left ${left}")
  endif()
else()
  message(STATUS "prlimit not found: the full-disk export is not tried")
endif()
# A small file system of its own, where mounting one is allowed (a user and mount namespace).
find_program(UNSHARE unshare)
if(UNSHARE)
  file(MAKE_DIRECTORY ${OUT}/tmpfs)
  execute_process(COMMAND ${UNSHARE} --user --map-root-user --mount sh -c "mount -t tmpfs -o size=12k none ${OUT}/tmpfs"
                  RESULT_VARIABLE can_mount OUTPUT_QUIET ERROR_QUIET)
  if(can_mount EQUAL 0)
    expect_run(1 --database ${OUT}/first.db --export-data ${OUT}/tmpfs/out
               PREFIX ${UNSHARE} --user --map-root-user --mount sh -c
                      "mount -t tmpfs -o size=12k none ${OUT}/tmpfs && exec \"$0\" \"$@\"")
    if(NOT last_error MATCHES "No space left on device")
      set(failures "${failures}\n  an export to a full file system said: ${last_error}")
    endif()
  else()
    message(STATUS "no file system can be mounted here: the export to a full one is not tried")
  endif()
endif()
# A link among the files (to a device that is always full, say) is never written through.
file(MAKE_DIRECTORY ${OUT}/linked)
file(CREATE_LINK /dev/full ${OUT}/linked/CountryArray.csv SYMBOLIC)
expect_run(1 --database ${OUT}/first.db --export-data ${OUT}/linked)
if(NOT last_error MATCHES "is a link")
  set(failures "${failures}\n  an export over a link said: ${last_error}")
endif()

file(REMOVE ${OUT}/data/StateArray.csv)
expect_run(1 --database ${OUT}/second.db --import-data ${OUT}/data)             # a table file missing
expect_run(1 --database ${OUT}/first.db --screenshot ${OUT}/no-such-folder/shot.png)  # nowhere to write
expect_run(1 --database ${OUT}/first.db/inside-a-file.db --screenshot ${OUT}/never.png)  # no database there
file(WRITE ${OUT}/not-a-database.db "These are notes, not a database, and they stay as they are.\n")
expect_run(1 --database ${OUT}/not-a-database.db --screenshot ${OUT}/never.png)
if(NOT last_error MATCHES "not-a-database.db: file is not a database")
  set(failures "${failures}\n  a file that is not a database was refused as: ${last_error}")
endif()
expect_run(2 --database postgresql://localhost/db --screenshot ${OUT}/never.png)  # a URL without a user
expect_run(2 --database postgresql://me:secret@localhost/db --screenshot ${OUT}/never.png)  # a password in it
if(NOT last_error MATCHES "PGPASSWORD")
  set(failures "${failures}\n  a password on the command line was refused as: ${last_error}")
endif()
expect_run(2 stray-argument)                                                     # usage error
expect_run(2 --database)                                                         # option without its value
expect_run(2 --database ${OUT}/first.db)                                         # no display to show it on
if(EXISTS ${OUT}/never.png)
  set(failures "${failures}\n  a screenshot was written although the database could not be opened")
endif()

if(failures)
  message(FATAL_ERROR "pelmora-demo:${failures}")
endif()
