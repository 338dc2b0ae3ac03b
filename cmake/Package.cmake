# Installing Pellam, and the Windows package.
#
# Linux (cmake --install BUILD --prefix PREFIX): bin/pellam, lib/libpellam.so,
# share/pellam/examples; the README and the docs in share/doc/pellam
# (README.md and docs/, with the pictures the pages show under examples/, so
# that every link between them holds); and a man page for the program and
# each of its commands in share/man/man1 (the component "man").
#
# Windows (the cross build): one folder to unzip, the program and the
# library side by side with examples\, the README and the docs as HTML pages
# for the browser (README.html, docs\), the library's tables and a first page
# in English and in French as text files every Windows editor opens (UTF-8
# with a byte order mark, CR LF). The examples keep their bytes: the
# library's files as the game writes them (Windows-1252, CR LF), sessions and
# scenarios UTF-8. `cmake --build BUILD --target package` writes
# BUILD/package/Pellam-<version>-win32.zip, its program and library stripped
# (scripts/package.sh does all of it).

set(docs_dir ${CMAKE_BINARY_DIR}/docs)
file(MAKE_DIRECTORY ${docs_dir})
set(docs)
file(GLOB_RECURSE doc_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)

if(WIN32)
  # The README and the docs as HTML pages, where cmark-gfm and Python
  # (Debian's cmark-gfm, python3) are at hand: tools/docs/docs.py renders
  # them as GitHub does, their links to other pages leading to the HTML ones.
  find_program(PELLAM_CMARK_GFM cmark-gfm NO_CMAKE_FIND_ROOT_PATH)
  find_program(PELLAM_PYTHON python3 NO_CMAKE_FIND_ROOT_PATH)
  if(PELLAM_CMARK_GFM AND PELLAM_PYTHON)
    file(GLOB_RECURSE doc_pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.svg ${PROJECT_SOURCE_DIR}/docs/*.png)
    add_custom_command(OUTPUT ${docs_dir}/html/README.html
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${docs_dir}/html
      COMMAND ${PELLAM_PYTHON} ${PROJECT_SOURCE_DIR}/tools/docs/docs.py --cmark ${PELLAM_CMARK_GFM}
              html ${PROJECT_SOURCE_DIR} ${docs_dir}/html
      DEPENDS ${PROJECT_SOURCE_DIR}/README.md ${doc_pages} ${doc_pictures} ${PROJECT_SOURCE_DIR}/tools/docs/docs.py
      COMMENT "The README and the docs as HTML pages"
      VERBATIM)
    list(APPEND docs ${docs_dir}/html/README.html)
  else()
    message(WARNING "cmark-gfm or python3 not found (scripts/setup.sh installs them): "
                    "the Windows package has no HTML pages")
  endif()

  # The library's tables, from the pages of docs/reference (a test keeps
  # them equal to what `pellam reference` prints).
  file(GLOB reference_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/reference/*.md)
  list(FILTER reference_pages EXCLUDE REGEX "/README\\.md$")
  add_custom_command(OUTPUT ${docs_dir}/REFERENCE.txt
    COMMAND ${CMAKE_COMMAND} "-DIN=${reference_pages}" -DOUT=${docs_dir}/REFERENCE.txt
            -DSECTION=reference -P ${PROJECT_SOURCE_DIR}/cmake/WindowsText.cmake
    DEPENDS ${reference_pages} ${PROJECT_SOURCE_DIR}/cmake/WindowsText.cmake
    COMMENT "The library's tables as REFERENCE.txt"
    VERBATIM)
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
  list(FILTER docs EXCLUDE REGEX "/html/README\\.html$")
  install(FILES ${docs} DESTINATION .)
  if(PELLAM_CMARK_GFM AND PELLAM_PYTHON)
    install(FILES ${docs_dir}/html/README.html DESTINATION .)
    install(DIRECTORY ${docs_dir}/html/docs DESTINATION .)
  endif()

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
  set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/pellam)
  install(FILES README.md DESTINATION ${doc_dir})
  # docs/man holds the man pages' sources, not pages to read.
  install(DIRECTORY docs/ DESTINATION ${doc_dir}/docs PATTERN man EXCLUDE)
  install(DIRECTORY examples/ DESTINATION ${doc_dir}/examples FILES_MATCHING PATTERN "*.svg" PATTERN "*.png")
  if(PELLAM_MAN_DIR)
    install(DIRECTORY ${PELLAM_MAN_DIR}/ DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT man
            FILES_MATCHING PATTERN "*.1")
  endif()
endif()
