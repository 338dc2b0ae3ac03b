# Fails when a file under src/ includes a header of a layer above its own.
# Linking alone cannot catch that: a header needs no library to be included.
#   cmake -DSOURCE_DIR=<the project's root> -P cmake/CheckLayers.cmake
#
# The layers, bottom up; a file may include headers of its own layer and of
# the layers below it. The engine header holds every layer's state: only the
# decision layer and the host, above it, take the whole engine.
set(layers support platform logs model navigation abilities intake engine decision host)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: set SOURCE_DIR to the project's root")
endif()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
set(failures 0)
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" folder ${file})
  list(FIND layers ${folder} rank)
  if(rank EQUAL -1)
    message(SEND_ERROR "src/${file}: the folder ${folder} is not one of the layers (${layers})")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/src/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
    string(REGEX MATCH "^[^/]+" included_folder ${header})
    list(FIND layers ${included_folder} included_rank)
    if(included_rank EQUAL -1)
      message(SEND_ERROR "src/${file}: includes \"${header}\", which is not in a layer of src/")
      math(EXPR failures "${failures} + 1")
    elseif(included_rank GREATER rank)
      message(SEND_ERROR "src/${file} (layer ${folder}) includes \"${header}\" of the layer ${included_folder} above it")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include(s) against the layers")
endif()
list(LENGTH files count)
message(STATUS "layers: ${count} files of src/ include only their own layer and those below")
