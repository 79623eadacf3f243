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

# The frame recorder works in the engine's GL layer; the replay knows GL,
# GLU and GLUT only. The OpenGL tests check the two against each other.
add_library(tavglrecord STATIC ${CMAKE_SOURCE_DIR}/bench/frame/glrecord.cpp)
target_link_libraries(tavglrecord PUBLIC tavengine)
add_library(tavglreplay STATIC ${CMAKE_SOURCE_DIR}/bench/frame/glreplay.cpp)
target_include_directories(tavglreplay PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tavglreplay PUBLIC GLUT::GLUT OpenGL::GL OpenGL::GLU)
target_link_libraries(test_opengl PRIVATE tavglrecord tavglreplay)

# Each world's scripted player is a bench/frame/play_*.cpp of its own.
file(GLOB TAV_PLAYSCRIPT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/frame/play_*.cpp)
add_executable(tav_framebench ${CMAKE_SOURCE_DIR}/bench/frame/framebench.cpp
  ${CMAKE_SOURCE_DIR}/bench/frame/framestats.cpp ${CMAKE_SOURCE_DIR}/bench/frame/playscript.cpp
  ${TAV_PLAYSCRIPT_SOURCES})
target_link_libraries(tav_framebench PRIVATE tavengine tavglrecord ${CMAKE_DL_LIBS})

add_executable(tav_glutfloor ${CMAKE_SOURCE_DIR}/bench/frame/glutfloor.cpp
  ${CMAKE_SOURCE_DIR}/bench/frame/framestats.cpp)
target_link_libraries(tav_glutfloor PRIVATE tavglreplay ${CMAKE_DL_LIBS})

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

# One world recorded and replayed by the floor, which must draw its picture
# pixel for pixel; and a file that is no recording, which it must refuse.
add_test(NAME bench.record_smoke_16
  COMMAND tav_framebench -game 16 -warmup 2 -frames 5 -report ${CMAKE_BINARY_DIR}/bench-smoke-record.txt
    -record ${CMAKE_BINARY_DIR}/bench-smoke-16.glrec
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/assets)
add_test(NAME bench.replay_smoke_16
  COMMAND sh -c "$<TARGET_FILE:tav_glutfloor> -replay ${CMAKE_BINARY_DIR}/bench-smoke-16.glrec -warmup 2 -frames 5 -report ${CMAKE_BINARY_DIR}/bench-smoke-replay.txt && grep '^pixels_identical=1' ${CMAKE_BINARY_DIR}/bench-smoke-replay.txt")
set_tests_properties(bench.record_smoke_16 PROPERTIES LABELS bench TIMEOUT 120 FIXTURES_SETUP glrec16
  ENVIRONMENT "ALSOFT_DRIVERS=null;LIBGL_ALWAYS_SOFTWARE=1")
set_tests_properties(bench.replay_smoke_16 PROPERTIES LABELS bench TIMEOUT 60 FIXTURES_REQUIRED glrec16
  ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1")
add_test(NAME bench.replay_refuses_bad_file
  COMMAND tav_glutfloor -replay ${CMAKE_SOURCE_DIR}/bench/bench.cmake -report ${CMAKE_BINARY_DIR}/bench-bad.txt)
set_tests_properties(bench.replay_refuses_bad_file PROPERTIES LABELS bench TIMEOUT 30
  PASS_REGULAR_EXPRESSION "cannot replay .*bench.cmake: not a recorded frame")
