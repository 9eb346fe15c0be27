# Installation: the libraries, their public headers under the project's prefix, a CMake package and a pkg-config
# file.
#
#   <prefix>/include/pelmora/control/pelmora.h ...   #include <pelmora/control/pelmora.h> with -I<prefix>/include
#   <prefix>/lib/libpelmora_table.a, libpelmora_ui.a, libpelmora_control.a, libpelmora_widgets.a
#   <prefix>/lib/cmake/Pelmora/                      find_package(Pelmora): Pelmora::core, Pelmora::widgets
#   <prefix>/lib/pkgconfig/pelmora.pc                the core
#
# Only the public headers are installed: those a host includes and every header they include. The package test
# compiles each installed header on its own against the installed tree, so a public header that reaches a
# private one fails there. The widgets are installed when they are built; the package then offers them as the
# component `widgets`.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(PELMORA_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/pelmora)
set(PELMORA_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Pelmora)

set(PELMORA_PUBLIC_HEADERS
  control/dispatch.h
  control/pelmora.h
  control/status.h
  table/cell.h
  table/control_error.h
  table/data_array.h
  table/key_index.h
  table/named_columns.h
  table/new_id_counter.h
  table/numeric_text.h
  table/table_text.h
  ui/screen.h
  ui/widgets/clipboard.h
  ui/widgets/combo_box.h
  ui/widgets/command_button.h
  ui/widgets/edit_history.h
  ui/widgets/form.h
  ui/widgets/label.h
  ui/widgets/list_view.h
  ui/widgets/message_boxes.h
  ui/widgets/tab_strip.h
  ui/widgets/text_box.h
  ui/widgets/text_input.h
  ui/widgets/widget.h)
set(PELMORA_PUBLIC_QT_HEADERS
  qt/pelmora_widget.h
  qt/system_colors.h)

function(pelmora_install_headers)
  foreach(header ${ARGN})
    get_filename_component(folder ${header} DIRECTORY)
    install(FILES ${PROJECT_SOURCE_DIR}/src/${header} DESTINATION ${PELMORA_INSTALL_INCLUDEDIR}/${folder})
  endforeach()
endfunction()

install(TARGETS pelmora_table pelmora_ui pelmora_control pelmora_core EXPORT PelmoraCoreTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
pelmora_install_headers(${PELMORA_PUBLIC_HEADERS})
install(FILES ${PROJECT_BINARY_DIR}/include/pelmora_control_version/pelmora/control/version.h
  DESTINATION ${PELMORA_INSTALL_INCLUDEDIR}/control)
install(EXPORT PelmoraCoreTargets
  NAMESPACE Pelmora::
  DESTINATION ${PELMORA_INSTALL_CMAKEDIR})

if(TARGET pelmora_widgets)
  set(PELMORA_HAS_WIDGETS ON)
  install(TARGETS pelmora_widgets EXPORT PelmoraWidgetsTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  pelmora_install_headers(${PELMORA_PUBLIC_QT_HEADERS})
  install(EXPORT PelmoraWidgetsTargets
    NAMESPACE Pelmora::
    DESTINATION ${PELMORA_INSTALL_CMAKEDIR})
else()
  set(PELMORA_HAS_WIDGETS OFF)
endif()

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/PelmoraConfig.cmake.in
  ${PROJECT_BINARY_DIR}/package/PelmoraConfig.cmake
  INSTALL_DESTINATION ${PELMORA_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/PelmoraConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/package/PelmoraConfig.cmake
  ${PROJECT_BINARY_DIR}/package/PelmoraConfigVersion.cmake
  DESTINATION ${PELMORA_INSTALL_CMAKEDIR})

# pkg-config has no notion of the language standard: the headers need C++20, which the description says. The
# prefix is found from the file's own place, so an install with `cmake --install --prefix DIR` finds itself.
file(RELATIVE_PATH PELMORA_PC_PREFIX_FROM_PCDIR /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" PELMORA_PC_PREFIX_FROM_PCDIR "${PELMORA_PC_PREFIX_FROM_PCDIR}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/pelmora.pc.in ${PROJECT_BINARY_DIR}/package/pelmora.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/pelmora.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
