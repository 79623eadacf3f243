# End-to-end tests: python scripts tests/e2e/*_test.py that drive built
# programs under their own Xvfb server (tavdrive.py), with the label "e2e".
# Each source of tests/e2e/programs is a test program of its own.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

add_executable(tav_wmclose ${CMAKE_SOURCE_DIR}/tests/e2e/wmclose.c)
target_link_libraries(tav_wmclose PRIVATE X11::X11)

file(GLOB TAV_E2E_PROGRAMS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/programs/*.cpp)
foreach(src ${TAV_E2E_PROGRAMS})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE tavengine)
endforeach()

file(GLOB TAV_E2E_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*_test.py)
foreach(script ${TAV_E2E_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME e2e.${name} COMMAND Python3::Interpreter ${script} ${CMAKE_BINARY_DIR})
  set_tests_properties(e2e.${name} PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 120)
endforeach()
