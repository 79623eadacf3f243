# Benchmarks: the Google Benchmark micro-benchmarks of bench/micro, the frame
# benchmark that runs a world and the bare freeglut floor it is measured
# against. bench/run.sh runs them for figures; CTest only runs each briefly
# (label "bench") to keep them building and working, never as a timed test.
find_package(benchmark REQUIRED)

file(GLOB TAV_MICROBENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/micro/*.cpp)
add_executable(tav_microbench ${TAV_MICROBENCH_SOURCES})
# The test support gives the GUI set-up and teardown the design benchmark shares.
target_link_libraries(tav_microbench PRIVATE tavtestsupport tavengine benchmark::benchmark benchmark::benchmark_main)
add_test(NAME bench.micro_smoke
  COMMAND tav_microbench --benchmark_min_time=0.0001
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/assets)
set_tests_properties(bench.micro_smoke PROPERTIES LABELS bench TIMEOUT 300)

# Each world's scripted player is a bench/frame/play_*.cpp of its own.
file(GLOB TAV_PLAYSCRIPT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/frame/play_*.cpp)
add_executable(tav_framebench ${CMAKE_SOURCE_DIR}/bench/frame/framebench.cpp
  ${CMAKE_SOURCE_DIR}/bench/frame/framestats.cpp ${CMAKE_SOURCE_DIR}/bench/frame/playscript.cpp
  ${TAV_PLAYSCRIPT_SOURCES})
target_link_libraries(tav_framebench PRIVATE tavengine ${CMAKE_DL_LIBS})

add_executable(tav_glutfloor ${CMAKE_SOURCE_DIR}/bench/frame/glutfloor.cpp
  ${CMAKE_SOURCE_DIR}/bench/frame/framestats.cpp)
target_include_directories(tav_glutfloor PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(tav_glutfloor PRIVATE GLUT::GLUT OpenGL::GL ${CMAKE_DL_LIBS})

foreach(world 16 0)
  add_test(NAME bench.frame_smoke_${world}
    COMMAND tav_framebench -game ${world} -warmup 2 -frames 5
      -report ${CMAKE_BINARY_DIR}/bench-smoke-${world}.txt
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/assets)
  set_tests_properties(bench.frame_smoke_${world} PROPERTIES LABELS bench TIMEOUT 120
    ENVIRONMENT "ALSOFT_DRIVERS=null;LIBGL_ALWAYS_SOFTWARE=1")
endforeach()
add_test(NAME bench.floor_smoke
  COMMAND tav_glutfloor -warmup 2 -frames 5 -report ${CMAKE_BINARY_DIR}/bench-smoke-floor.txt)
set_tests_properties(bench.floor_smoke PROPERTIES LABELS bench TIMEOUT 60
  ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1")
