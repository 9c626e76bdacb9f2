# Helpers shared by the folder CMakeLists.

# zt_library(<target> [FORMS] LIBS <libs...>)
# Builds every .cpp/.h (and .ui under forms/ named in the sources) in the calling folder
# (not recursive) into a static library. Folders are globbed so that new class files
# need no CMake edit. FORMS makes the generated form headers part of the library's
# interface, so that callers can reach a dialog's controls by name.
function(zt_library target)
  cmake_parse_arguments(ARG "FORMS" "" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER _src INCLUDE REGEX "\\.cpp$")
  if(NOT _src)
    # A folder whose classes have not landed yet: an empty library, so that
    # the link lines above it stand as they will be.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_LIBS})
    return()
  endif()
  file(GLOB _hdr CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${_src} ${_hdr})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  if(ARG_FORMS)
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/include)
  endif()
  set_property(GLOBAL APPEND PROPERTY ZT_ALL_LIBS ${target})
endfunction()

# zt_test_dir(<folder> LIBS <libs...> [XVFB] [QT])
# One GoogleTest executable per test folder under tests/. QT gives it a main that
# makes a QApplication first (HOME and XDG_CONFIG_HOME in a temporary folder);
# XVFB marks tests that need an X server (they imply QT).
function(zt_test_dir name)
  cmake_parse_arguments(ARG "XVFB;QT" "" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT _src)
    return()
  endif()
  string(REPLACE "/" "_" name "${name}")
  add_executable(test_${name} ${_src})
  if(ARG_XVFB)
    set(_main zt_test_xmain)
  elseif(ARG_QT)
    set(_main zt_test_qtmain)
  else()
    set(_main GTest::gtest_main)
  endif()
  target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} ${_main} GTest::gtest GTest::gmock)
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  # Tests that read files of the source tree (the bundled example) find it here.
  target_compile_definitions(test_${name} PRIVATE ZT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(ARG_XVFB)
    set(_label xvfb)
  else()
    set(_label core)
  endif()
  gtest_discover_tests(test_${name}
    PROPERTIES LABELS ${_label}
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST)
endfunction()
