# The path finder benchmark measures the library's finder against the plain
# pass-by-pass finder kept with the navigation tests.
if(TARGET pellam_bench_PathFinderBench)
  target_sources(pellam_bench_PathFinderBench PRIVATE
                 ${CMAKE_SOURCE_DIR}/tests/navigation/reference/LiteralPathFinder.cpp)
endif()
