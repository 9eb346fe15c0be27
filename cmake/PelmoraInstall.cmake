# Installation: the libraries, their headers in the layout the sources use, a CMake package and a pkg-config file.
#
#   <prefix>/include/pelmora/control/pelmora.h ...   (#include "control/pelmora.h" with -I<prefix>/include/pelmora)
#   <prefix>/lib/libpelmora_core.a, libpelmora_widgets.a
#   <prefix>/lib/cmake/Pelmora/                      find_package(Pelmora): Pelmora::core, Pelmora::widgets
#   <prefix>/lib/pkgconfig/pelmora.pc                the core
#
# The widgets are installed when they are built; the package then offers them as the component `widgets`.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(PELMORA_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/pelmora)
set(PELMORA_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Pelmora)

set_target_properties(pelmora_core PROPERTIES EXPORT_NAME core)
install(TARGETS pelmora_core EXPORT PelmoraCoreTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/control ${PROJECT_SOURCE_DIR}/src/table ${PROJECT_SOURCE_DIR}/src/ui
  DESTINATION ${PELMORA_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h")
install(FILES ${PROJECT_BINARY_DIR}/src/generated/control/version.h
  DESTINATION ${PELMORA_INSTALL_INCLUDEDIR}/control)
install(EXPORT PelmoraCoreTargets
  NAMESPACE Pelmora::
  DESTINATION ${PELMORA_INSTALL_CMAKEDIR})

if(TARGET pelmora_widgets)
  set(PELMORA_HAS_WIDGETS ON)
  set_target_properties(pelmora_widgets PROPERTIES EXPORT_NAME widgets)
  install(TARGETS pelmora_widgets EXPORT PelmoraWidgetsTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/src/qt/pelmora_widget.h
    DESTINATION ${PELMORA_INSTALL_INCLUDEDIR}/qt)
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
