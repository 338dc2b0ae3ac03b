# Installing Pellam, and the Windows package.
#
# Linux (cmake --install BUILD --prefix PREFIX): bin/pellam, lib/libpellam.so,
# share/pellam/examples, and the README (README.md, and README.html where
# cmark-gfm is at hand) in share/doc/pellam.
#
# Windows (the cross build): one folder to unzip, the program and the
# library side by side with examples\, the README as a page for the browser,
# the tables and a first page in English and in French, as text files every
# Windows editor opens (UTF-8 with a byte order mark, CR LF). The examples
# keep their bytes: the library's files as the game writes them (Windows-1252,
# CR LF), sessions and scenarios UTF-8. `cmake --build BUILD --target
# package` writes BUILD/package/Pellam-<version>-win32.zip, its program and
# library stripped (scripts/package.sh does all of it).

set(docs_dir ${CMAKE_BINARY_DIR}/docs)
file(MAKE_DIRECTORY ${docs_dir})
set(docs)

# The README as a page, where cmark-gfm (Debian's cmark-gfm) is at hand.
find_program(PELLAM_CMARK_GFM cmark-gfm NO_CMAKE_FIND_ROOT_PATH)
if(PELLAM_CMARK_GFM)
  add_custom_command(OUTPUT ${docs_dir}/README.html
    COMMAND ${CMAKE_COMMAND} -DCMARK=${PELLAM_CMARK_GFM} -DIN=${PROJECT_SOURCE_DIR}/README.md
            -DOUT=${docs_dir}/README.html -P ${PROJECT_SOURCE_DIR}/cmake/ReadmeHtml.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/cmake/ReadmeHtml.cmake
    COMMENT "The README as README.html")
  list(APPEND docs ${docs_dir}/README.html)
elseif(WIN32)
  message(WARNING "cmark-gfm not found (scripts/setup.sh installs it): the Windows package has no README.html")
endif()

if(WIN32)
  # The library's tables, from the README's reference section (a test keeps
  # it equal to what `pellam reference` prints).
  add_custom_command(OUTPUT ${docs_dir}/REFERENCE.txt
    COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/README.md -DOUT=${docs_dir}/REFERENCE.txt
            -DSECTION=reference -P ${PROJECT_SOURCE_DIR}/cmake/WindowsText.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/cmake/WindowsText.cmake
    COMMENT "The library's tables as REFERENCE.txt")
  list(APPEND docs ${docs_dir}/REFERENCE.txt)
  foreach(page LISEZMOI.txt README.txt)
    add_custom_command(OUTPUT ${docs_dir}/${page}
      COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/packaging/windows/${page} -DOUT=${docs_dir}/${page}
              -DVERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/WindowsText.cmake
      DEPENDS ${PROJECT_SOURCE_DIR}/packaging/windows/${page} ${PROJECT_SOURCE_DIR}/cmake/WindowsText.cmake
      COMMENT "The first page ${page}")
    list(APPEND docs ${docs_dir}/${page})
  endforeach()
endif()
add_custom_target(pellam_docs ALL DEPENDS ${docs})

if(WIN32)
  # The DLL's import library is for programs linking it, which no user builds.
  install(TARGETS pellam_cli pellam RUNTIME DESTINATION . ARCHIVE DESTINATION lib EXCLUDE_FROM_ALL)
  install(DIRECTORY examples/ DESTINATION examples PATTERN .gitattributes EXCLUDE)
  install(FILES ${docs} DESTINATION .)

  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME Pellam)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_FILE_NAME Pellam-${PROJECT_VERSION}-win32)
  set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
  # One folder inside the zip, named as the zip.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  # Without their debug sections the program and the DLL are a fraction of the size.
  set(CPACK_STRIP_FILES ON)
  include(CPack)
else()
  include(GNUInstallDirs)
  install(TARGETS pellam_cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS pellam LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pellam/examples PATTERN .gitattributes EXCLUDE)
  install(FILES README.md ${docs} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/pellam)
endif()
