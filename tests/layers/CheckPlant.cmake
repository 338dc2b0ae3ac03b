# Runs cmake/CheckLayers.cmake on the planted tree (plant/) and fails unless
# it refuses exactly the two planted includes and lets the door through.
#   cmake -DCHECK=<cmake/CheckLayers.cmake> -DPLANT=<tests/layers/plant> -P CheckPlant.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PLANT} -P ${CHECK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
# CMake wraps its messages: one line of words.
string(REGEX REPLACE "[ \t\r\n]+" " " said "${out} ${err}")
if(status EQUAL 0)
  message(FATAL_ERROR "the check let the planted includes through: ${said}")
endif()
foreach(expected
    "tools/play/Planted.cpp includes \"engine/Engine.h\", which is behind the tools' door"
    "bench/Planted.cpp includes \"common/TestEngine.h\", the tests' way behind the tools' door"
    "2 include(s) against the layers or the tools' door")
  string(FIND "${said}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not say: ${expected}\nIt said: ${said}")
  endif()
endforeach()
message(STATUS "the planted includes are refused, the door is not")
