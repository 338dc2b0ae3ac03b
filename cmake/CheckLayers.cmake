# Fails when a file under src/ includes a header of a layer above its own, or
# when a tool or a benchmark reaches into the library past its door.
# Linking alone cannot catch either: a header needs no library to be included.
#   cmake -DSOURCE_DIR=<the project's root> -P cmake/CheckLayers.cmake
#
# The layers, bottom up; a file may include headers of its own layer and of
# the layers below it. The engine header holds every layer's state: only the
# decision layer and the host, above it, take the whole engine.
set(layers support platform logs model navigation abilities intake engine decision host)

# What a file of tools/ or bench/ may include of src/: the door (an engine of
# the tool's own, its exports, a snapshot of its model and the operations a
# tool needs by name), the readers' and writers' own headers, the tables, the
# platform and the support units. Everything else (the engine, a layer's
# state or view, a routine that takes one) is behind the door.
set(tool_headers
  host/Tooling.h
  abilities/KeyTable.h        # the key table
  abilities/SpellTable.h      # ManaCooldowns.txt's reader
  decision/Outcomes.h         # the cycle's outcomes
  decision/RuleCatalogue.h    # the classes and their rules, without their conditions
  intake/LineProtocol.h       # colours to digits and the checksum, as a host reads lines
  intake/RecordLayouts.h      # the records' layouts, shared with the add-on's encoder
  intake/TextChunks.h         # how a text's chunks go together
  logs/Logs.h                 # the logs' writer (a benchmark measures it alone)
  logs/Settings.h             # Params.ini's settings reader
  model/Creature.h            # the model's records, as a snapshot shows them
  model/GameStrings.h         # the add-on save file's reader
  model/Zones.h               # the zone table
  navigation/FarmCircuit.h    # the circuit table
  navigation/Geometry.h       # distances as the library measures them
  navigation/PathIndex.h      # where a position snaps on a tree
  navigation/PathStore.h      # the path files' reader and writer
  navigation/PathTree.h       # a zone's edges
)
set(tool_folders platform support)  # every header of these
# Headers of the tests that open the door: for the tests alone.
set(test_only_headers common/TestEngine.h common/ToolEngineTestPeer.h)

cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: set SOURCE_DIR to the project's root")
endif()

# The quoted includes of a file.
function(quoted_includes path out)
  file(STRINGS ${path} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(headers)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
    list(APPEND headers ${header})
  endforeach()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

set(failures 0)

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" folder ${file})
  list(FIND layers ${folder} rank)
  if(rank EQUAL -1)
    message(SEND_ERROR "src/${file}: the folder ${folder} is not one of the layers (${layers})")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()
  quoted_includes(${SOURCE_DIR}/src/${file} headers)
  foreach(header IN LISTS headers)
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
list(LENGTH files library_count)

# A tool's include names a library header when src/ has it (the tools'
# folders have names of their own: tools/host is not src/host).
file(GLOB_RECURSE outside RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/tools/*.h ${SOURCE_DIR}/tools/*.cpp
     ${SOURCE_DIR}/bench/*.h ${SOURCE_DIR}/bench/*.cpp)
foreach(file IN LISTS outside)
  quoted_includes(${SOURCE_DIR}/${file} headers)
  foreach(header IN LISTS headers)
    if(header IN_LIST test_only_headers)
      message(SEND_ERROR "${file} includes \"${header}\", the tests' way behind the tools' door (host/Tooling.h)")
      math(EXPR failures "${failures} + 1")
      continue()
    endif()
    if(NOT EXISTS ${SOURCE_DIR}/src/${header})
      continue()
    endif()
    string(REGEX MATCH "^[^/]+" included_folder ${header})
    if(header IN_LIST tool_headers OR included_folder IN_LIST tool_folders)
      continue()
    endif()
    message(SEND_ERROR "${file} includes \"${header}\", which is behind the tools' door: "
                       "use host/Tooling.h (cmake/CheckLayers.cmake lists what a tool may include)")
    math(EXPR failures "${failures} + 1")
  endforeach()
endforeach()
list(LENGTH outside outside_count)

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include(s) against the layers or the tools' door")
endif()
message(STATUS "layers: ${library_count} files of src/ include only their own layer and those below; "
               "${outside_count} files of tools/ and bench/ include nothing behind the tools' door")
