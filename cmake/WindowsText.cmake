# Writes a UTF-8 text so that every Windows editor opens it as written:
# CR LF line ends and a byte order mark. With SECTION, only the README's
# reference section (the lines between its two marks), without the lines
# that fence its tables.
#   cmake -DIN=<file> -DOUT=<file> [-DSECTION=reference] [-DVERSION=x.y.z] -P cmake/WindowsText.cmake
if(NOT IN OR NOT OUT)
  message(FATAL_ERROR "WindowsText: set IN and OUT")
endif()
file(READ ${IN} text)
if(SECTION)
  string(FIND "${text}" "<!-- ${SECTION}: begin" begin)
  string(FIND "${text}" "<!-- ${SECTION}: end -->" end)
  if(begin EQUAL -1 OR end EQUAL -1)
    message(FATAL_ERROR "WindowsText: ${IN} lacks the marks of its ${SECTION} section")
  endif()
  string(SUBSTRING "${text}" ${begin} -1 text)
  math(EXPR length "${end} - ${begin}")
  string(SUBSTRING "${text}" 0 ${length} text)
  # The mark's own line goes, and so do the fences around each table (no
  # "^" in these expressions: CMake would match it after every replacement).
  string(FIND "${text}" "\n" first_break)
  math(EXPR after_mark "${first_break} + 1")
  string(SUBSTRING "${text}" ${after_mark} -1 text)
  string(REGEX REPLACE "\n```[a-z]*\n" "\n" text "\n${text}")
  string(SUBSTRING "${text}" 1 -1 text)
endif()
if(VERSION)
  string(REPLACE "@PROJECT_VERSION@" "${VERSION}" text "${text}")
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 bom)
file(WRITE ${OUT} "${bom}${text}")
