# Installation: the libraries, their public headers under the project's prefix, a CMake package and pkg-config
# files; the Designer plugin (designer/) and the application with its desktop entry and icon.
#
#   <prefix>/include/pelmora/control/pelmora.h ...   #include <pelmora/control/pelmora.h> with -I<prefix>/include
#   <prefix>/lib/libpelmora.so.1, libpelmora_widgets.so.1 (shared) or libpelmora.a, libpelmora_widgets.a
#   <prefix>/lib/cmake/Pelmora/                      find_package(Pelmora): Pelmora::core, Pelmora::widgets
#   <prefix>/lib/pkgconfig/pelmora.pc, pelmora-widgets.pc
#   <prefix>/bin/pelmora-demo, <prefix>/share/applications/pelmora-demo.desktop, its icon
#
# Only the public headers are installed: those a host includes and every header they include. The package test
# compiles each installed header on its own against the installed tree, so a public header that reaches a
# private one fails there. The widgets are installed when they are built; the package then offers them as the
# component `widgets`.
#
# Every file belongs to an install component, one per Debian package (cmake/PelmoraPackages.cmake): core and
# widgets (the run-time libraries), dev and widgets_dev (what a host builds with), designer, demo.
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
  ui/widgets/utf8_text.h
  ui/widgets/widget.h)
set(PELMORA_PUBLIC_QT_HEADERS
  qt/pelmora_widget.h
  qt/system_colors.h)

# pelmora_install_headers(<component> <headers>...): source headers, by their path under src/.
function(pelmora_install_headers component)
  foreach(header ${ARGN})
    get_filename_component(folder ${header} DIRECTORY)
    install(FILES ${PROJECT_SOURCE_DIR}/src/${header} DESTINATION ${PELMORA_INSTALL_INCLUDEDIR}/${folder}
      COMPONENT ${component})
  endforeach()
endfunction()

# pelmora_install_pkgconfig(<name> <component>): <name>.pc from cmake/<name>.pc.in. pkg-config has no notion of
# the language standard: the headers need C++20, which the description says. The prefix is found from the file's
# own place, so an install with `cmake --install --prefix DIR` finds itself.
function(pelmora_install_pkgconfig name component)
  file(RELATIVE_PATH PELMORA_PC_PREFIX_FROM_PCDIR /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
  string(REGEX REPLACE "/$" "" PELMORA_PC_PREFIX_FROM_PCDIR "${PELMORA_PC_PREFIX_FROM_PCDIR}")
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${name}.pc.in ${PROJECT_BINARY_DIR}/package/${name}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/package/${name}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
    COMPONENT ${component})
endfunction()

install(TARGETS pelmora_core EXPORT PelmoraCoreTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT core NAMELINK_COMPONENT dev)
pelmora_install_headers(dev ${PELMORA_PUBLIC_HEADERS})
install(FILES ${PROJECT_BINARY_DIR}/include/pelmora_core_export/pelmora/core_export.h
  DESTINATION ${PELMORA_INSTALL_INCLUDEDIR} COMPONENT dev)
install(FILES ${PROJECT_BINARY_DIR}/include/pelmora_control_version/pelmora/control/version.h
  DESTINATION ${PELMORA_INSTALL_INCLUDEDIR}/control COMPONENT dev)
install(EXPORT PelmoraCoreTargets
  NAMESPACE Pelmora::
  DESTINATION ${PELMORA_INSTALL_CMAKEDIR}
  COMPONENT dev)
pelmora_install_pkgconfig(pelmora dev)

if(TARGET pelmora_widgets)
  set(PELMORA_HAS_WIDGETS ON)
  install(TARGETS pelmora_widgets EXPORT PelmoraWidgetsTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT widgets_dev
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT widgets NAMELINK_COMPONENT widgets_dev)
  pelmora_install_headers(widgets_dev ${PELMORA_PUBLIC_QT_HEADERS})
  install(FILES ${PROJECT_BINARY_DIR}/include/pelmora_widgets_export/pelmora/widgets_export.h
    DESTINATION ${PELMORA_INSTALL_INCLUDEDIR} COMPONENT widgets_dev)
  install(EXPORT PelmoraWidgetsTargets
    NAMESPACE Pelmora::
    DESTINATION ${PELMORA_INSTALL_CMAKEDIR}
    COMPONENT widgets_dev)
  pelmora_install_pkgconfig(pelmora-widgets widgets_dev)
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
  DESTINATION ${PELMORA_INSTALL_CMAKEDIR}
  COMPONENT dev)

# The application, for a desktop: the program, its menu entry and its icon.
if(TARGET pelmora-demo)
  install(TARGETS pelmora-demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT demo)
  install(FILES ${PROJECT_SOURCE_DIR}/apps/pelmora-demo/pelmora-demo.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT demo)
  install(FILES ${PROJECT_SOURCE_DIR}/apps/pelmora-demo/pelmora-demo.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT demo)
endif()
