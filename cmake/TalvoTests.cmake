# talvo_add_tests(NAME SOURCES file... LIBS lib... [DEFINITIONS def...] [WINDOWS] [OWN_MAIN])
# One GoogleTest program and its ctest cases. WINDOWS runs it on Qt's offscreen platform
# with the longer time limits that window tests need; OWN_MAIN links gtest without its main.
# A test program runs as from the build tree (talvo_mark_build_tree beside it).
function(talvo_add_tests name)
  cmake_parse_arguments(T "WINDOWS;OWN_MAIN" "" "SOURCES;LIBS;DEFINITIONS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  talvo_mark_build_tree(${CMAKE_CURRENT_BINARY_DIR})
  if(T_OWN_MAIN)
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  endif()
  if(T_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${T_DEFINITIONS})
  endif()
  if(T_WINDOWS)
    gtest_discover_tests(${name} NO_PRETTY_VALUES
      PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 120
      DISCOVERY_TIMEOUT 60)
  else()
    gtest_discover_tests(${name} NO_PRETTY_VALUES PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  endif()
endfunction()
