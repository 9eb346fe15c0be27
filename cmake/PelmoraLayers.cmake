# One static library per layer of the core, each with an include root of its own.
#
# A layer's headers are included as <pelmora/FOLDER/...>. Each layer library gets a folder of its own in the build
# tree, include/<target>, holding one link pelmora/FOLDER to its sources, and only that root is on its include
# path (together with the roots of the layers it links). A header of a layer above is therefore not on the path
# of a layer below: an include against the direction of the layers fails to compile, and a call against it fails
# to link, since no layer links the ones above it.

# pelmora_add_layer(<target> <export name> <headers folder> [LINKS <targets>...])
# Makes the static library <target> (alias Pelmora::<export name>) whose headers are those of this source folder,
# reached as <pelmora/<headers folder>/...>. Sources are added by the folder's CMakeLists with target_sources.
function(pelmora_add_layer target export_name folder)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "LINKS")
  add_library(${target} STATIC)
  add_library(Pelmora::${export_name} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${export_name} POSITION_INDEPENDENT_CODE ON)
  # Users of the installed library need C++20 for its headers; position-independent code lets a shared library
  # (a plugin, say) link it.
  target_compile_features(${target} PUBLIC cxx_std_20)
  # The warning flags are this build's own, not part of the installed package.
  target_link_libraries(${target} PUBLIC ${arg_LINKS} PRIVATE $<BUILD_INTERFACE:pelmora_build_flags>)
  pelmora_add_include_root(${target} ${folder} ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# pelmora_add_include_root(<target> <headers folder> <source folder>)
# Puts <source folder> on the include path of <target> and its users as <pelmora/<headers folder>/...>; an
# installed target finds the same headers under <prefix>/include/pelmora/<headers folder>.
function(pelmora_add_include_root target folder source)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${root}/pelmora)
  file(CREATE_LINK ${source} ${root}/pelmora/${folder} SYMBOLIC RESULT status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Cannot link ${root}/pelmora/${folder} to ${source}: ${status}")
  endif()
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${root}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
endfunction()
