# The layers of the code, and the libraries a host links, made of them.
#
# Each layer (table, ui, control, qt) is a static library of its own, internal to the build, with an include root
# of its own. A layer's headers are included as <pelmora/FOLDER/...>. Each layer library gets a folder of its own in
# the build tree, include/<target>, holding one link pelmora/FOLDER to its sources, and only that root is on its
# include path (together with the roots of the layers it links). A header of a layer above is therefore not on the
# path of a layer below: an include against the direction of the layers fails to compile, and a call against it
# fails to link, since no layer links the ones above it (the tests of a layer link that layer alone).
#
# A host links the shipped libraries instead, each made of the objects of its layers (pelmora_add_library):
# pelmora_core (libpelmora: table, ui, control) and pelmora_widgets (libpelmora_widgets: qt). They are static,
# or shared with BUILD_SHARED_LIBS, with the project's version and SOVERSION. Every object is compiled with its
# symbols hidden; the public API marks what a host may reach with the library's export macro, from the generated
# <pelmora/core_export.h> or <pelmora/widgets_export.h>, and only that is exported from a shared library.

include(GenerateExportHeader)

# pelmora_add_layer(<target> <headers folder> [LINKS <targets>...])
# Makes the static layer library <target> whose headers are those of this source folder, reached as
# <pelmora/<headers folder>/...>. Sources are added by the folder's CMakeLists with target_sources.
function(pelmora_add_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "LINKS")
  add_library(${target} STATIC)
  # Position-independent, as its objects also make the shared library.
  set_target_properties(${target} PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_compile_features(${target} PUBLIC cxx_std_20)
  # The warning flags are this build's own, not part of the installed package.
  target_link_libraries(${target} PUBLIC ${arg_LINKS} PRIVATE $<BUILD_INTERFACE:pelmora_build_flags>)
  pelmora_add_include_root(${target} ${folder} ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# pelmora_add_include_root(<target> <headers folder> <source folder>)
# Puts <source folder> on the include path of <target> and its users as <pelmora/<headers folder>/...>.
function(pelmora_add_include_root target folder source)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${root}/pelmora)
  file(CREATE_LINK ${source} ${root}/pelmora/${folder} SYMBOLIC RESULT status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Cannot link ${root}/pelmora/${folder} to ${source}: ${status}")
  endif()
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
endfunction()

# pelmora_add_library(<target> <export name> <file name> LAYERS <layers>... [LINKS <libraries>...])
# Makes the library <target> (alias and installed name Pelmora::<export name>, file lib<file name>) of the objects
# of <layers>, which it links together with <libraries>. Its headers are those of its layers; installed, they lie
# under <prefix>/include/pelmora. Its export macro PELMORA_<EXPORT NAME>_EXPORT comes from
# <pelmora/<export name>_export.h>, on the path of its layers; it marks nothing exported in a static build.
function(pelmora_add_library target export_name file_name)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "LAYERS;LINKS")
  add_library(${target})
  add_library(Pelmora::${export_name} ALIAS ${target})
  string(TOUPPER ${export_name} upper_name)
  set_target_properties(${target} PROPERTIES
    EXPORT_NAME ${export_name}
    OUTPUT_NAME ${file_name}
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PELMORA_SOVERSION}
    DEFINE_SYMBOL PELMORA_BUILDING_${upper_name}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_link_libraries(${target} PUBLIC ${arg_LINKS} PRIVATE $<BUILD_INTERFACE:pelmora_build_flags>)

  set(export_root ${PROJECT_BINARY_DIR}/include/${target}_export)
  generate_export_header(${target} BASE_NAME pelmora_${export_name}
    EXPORT_FILE_NAME ${export_root}/pelmora/${export_name}_export.h)
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${export_root}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

  foreach(layer ${arg_LAYERS})
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${layer}>)
    # The layer's objects are this library's: compiled as its own (the export side of the macro), and its users
    # get the layer's headers.
    target_include_directories(${layer} PUBLIC $<BUILD_INTERFACE:${export_root}>)
    target_compile_definitions(${layer} PRIVATE PELMORA_BUILDING_${upper_name})
    target_include_directories(${target} PUBLIC
      $<BUILD_INTERFACE:$<TARGET_PROPERTY:${layer},INTERFACE_INCLUDE_DIRECTORIES>>)
  endforeach()

  # A shared library exports only the project's own symbols (cmake/exported-symbols.map), and links only when
  # every symbol it uses is defined: a call into what another library does not export fails here, not when a
  # program loads it. (The sanitizers' run time is the program's, so a sanitized library leaves it undefined.)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT APPLE)
    set(map ${PROJECT_SOURCE_DIR}/cmake/exported-symbols.map)
    target_link_options(${target} PRIVATE "LINKER:--version-script=${map}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
    if(NOT PELMORA_SANITIZE)
      target_link_options(${target} PRIVATE "LINKER:--no-undefined")
    endif()
    # Installed, libpelmora_widgets finds libpelmora beside it, under any prefix.
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "\$ORIGIN")
  endif()
endfunction()
