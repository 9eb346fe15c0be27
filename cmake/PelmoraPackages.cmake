# Debian packages, one per install component (cmake/PelmoraInstall.cmake), made by `cpack` in the build folder of a
# shared build installed under /usr:
#
#   cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_SHARED_LIBS=ON \
#     -DCMAKE_INSTALL_PREFIX=/usr -DPELMORA_BUILD_TESTS=OFF
#   cmake --build build/package && (cd build/package && cpack)     # build/package/packages/*.deb
#
#   libpelmora1               libpelmora.so.1, the core
#   libpelmora-widgets1       libpelmora_widgets.so.1, the Qt 6 Widgets front end
#   libpelmora-dev            the core's headers, CMake package (Pelmora::core) and pkg-config file
#   libpelmora-widgets-dev    the front end's headers, Pelmora::widgets and pelmora-widgets.pc
#   pelmora-designer-plugin   PelmoraWidget in Qt Designer's widget box
#   pelmora-demo              the application, with its desktop entry and icon
#
# dpkg-shlibdeps adds what the binaries need of the system (Qt, the C++ library); each package needs the
# packages of its own components in exactly its version. The run-time packages carry a shlibs file, so a package
# built against them depends on the version it was built with or later.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelmora)
set(CPACK_PACKAGE_VENDOR "Pelmora")
set(CPACK_PACKAGE_CONTACT "Pelmora developers <pelmora@example.org>")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries of this build, which no installed package provides yet, are found here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/src)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(pelmora_description_tail
  "Pelmora is a control a host application places on its forms to let a user maintain the facilities of one\n"
  "vendor: a facility list, the selected facility's fields and address, and one contact per contact type on\n"
  "five tabs. The host hands it every table as delimited text and reads the edited tables back.")
string(CONCAT pelmora_description_tail ${pelmora_description_tail})

# pelmora_package(<component> <package> <section> <summary> [DEPENDS <components>...] [SYSTEM_DEPENDS <text>]
#                 [RECOMMENDS <text>] [SUGGESTS <text>] [ENHANCES <text>])
function(pelmora_package component package section summary)
  cmake_parse_arguments(PARSE_ARGV 4 arg "" "SYSTEM_DEPENDS;RECOMMENDS;SUGGESTS;ENHANCES" "DEPENDS")
  string(TOUPPER ${component} upper)
  set(CPACK_COMPONENT_${upper}_DEPENDS ${arg_DEPENDS} PARENT_SCOPE)
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${package} PARENT_SCOPE)
  set(CPACK_DEBIAN_${upper}_PACKAGE_SECTION ${section} PARENT_SCOPE)
  set(CPACK_DEBIAN_${upper}_DESCRIPTION "${summary}\n${pelmora_description_tail}" PARENT_SCOPE)
  foreach(field SYSTEM_DEPENDS RECOMMENDS SUGGESTS ENHANCES)
    if(arg_${field})
      string(REPLACE "SYSTEM_" "" control_field ${field})
      set(CPACK_DEBIAN_${upper}_PACKAGE_${control_field} "${arg_${field}}" PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

pelmora_package(core libpelmora1 libs "Embeddable facility maintenance control - core library")
pelmora_package(dev libpelmora-dev libdevel "Embeddable facility maintenance control - core development files"
  DEPENDS core)
set(CPACK_COMPONENTS_ALL core dev)
if(TARGET pelmora_widgets)
  pelmora_package(widgets libpelmora-widgets1 libs "Embeddable facility maintenance control - Qt 6 widget library"
    DEPENDS core)
  pelmora_package(widgets_dev libpelmora-widgets-dev libdevel
    "Embeddable facility maintenance control - Qt 6 widget development files"
    DEPENDS dev widgets SYSTEM_DEPENDS "qt6-base-dev")
  list(APPEND CPACK_COMPONENTS_ALL widgets widgets_dev)
endif()
if(TARGET pelmora_designer_plugin)
  pelmora_package(designer pelmora-designer-plugin devel "Embeddable facility maintenance control - Qt Designer plugin"
    DEPENDS widgets ENHANCES "designer-qt6")
  list(APPEND CPACK_COMPONENTS_ALL designer)
endif()
if(TARGET pelmora-demo)
  # Qt loads the SQL drivers and the platform plugins at run time: no binary names them.
  pelmora_package(demo pelmora-demo misc "Facility maintenance application on SQLite or PostgreSQL"
    DEPENDS widgets SYSTEM_DEPENDS "libqt6sql6-sqlite, iso-codes" RECOMMENDS "qt6-qpa-plugins"
    SUGGESTS "libqt6sql6-psql")
  list(APPEND CPACK_COMPONENTS_ALL demo)
endif()

include(CPack)
