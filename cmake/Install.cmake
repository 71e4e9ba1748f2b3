# What `cmake --install` puts in place: the library, the public headers and a package, so that a host's build finds
# them with find_package(ZARN). A host compiles against the headers and loads the library itself (dlopen or
# LoadLibrary), so the package names the headers ZARN::headers and the library's file ZARN::zarn.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

add_library(zarn_public_headers INTERFACE)
target_include_directories(zarn_public_headers INTERFACE
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
set_target_properties(zarn_public_headers PROPERTIES EXPORT_NAME headers)
add_library(ZARN::headers ALIAS zarn_public_headers)

install(TARGETS zarn zarn_public_headers EXPORT ZARNTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/ZARN DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/ZARN)
install(EXPORT ZARNTargets NAMESPACE ZARN:: DESTINATION ${package_folder})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/ZARNConfig.cmake.in ${PROJECT_BINARY_DIR}/ZARNConfig.cmake
    INSTALL_DESTINATION ${package_folder})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ZARNConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ZARNConfig.cmake ${PROJECT_BINARY_DIR}/ZARNConfigVersion.cmake
    DESTINATION ${package_folder})
