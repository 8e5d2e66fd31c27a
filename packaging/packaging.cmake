# Installed like a desktop program; `cpack -G DEB` in the build directory makes two packages:
# vevuzov with everything installed without a component, and vevuzov-sound with the sound
# module, the only part that needs Qt Multimedia. Without it the program runs silently. The
# program knows it runs installed when its directory is this prefix's bin/ (see
# VEVUZOV_INSTALLED_BINDIR in the top CMakeLists.txt), so the packages install into the prefix configured here.
set(VEVUZOV_APP_ID org.vevuzov.vevuzov)
set(VEVUZOV_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc)
install(TARGETS vevuzov RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# One folder below lib/vevuzov: CPack takes a shared object right under a lib/ subfolder for a
# public library and would have the package call ldconfig. The print module is the program's
# own and goes with it; the sound module has a package of its own.
install(TARGETS vevuzov_print LIBRARY DESTINATION lib/vevuzov/print)
install(TARGETS vevuzov_sound LIBRARY DESTINATION lib/vevuzov/sound COMPONENT sound)
# A stripped install also drops the compiler's identification notes, as Debian's tools do.
function(vevuzov_strip_notes file component)
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment --remove-section=.note
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${file}\")
endif()" COMPONENT ${component})
endfunction()
vevuzov_strip_notes(${CMAKE_INSTALL_BINDIR}/vevuzov Unspecified)
vevuzov_strip_notes(lib/vevuzov/print/libvevuzov_print.so Unspecified)
vevuzov_strip_notes(lib/vevuzov/sound/libvevuzov_sound.so sound)
install(FILES assets/${VEVUZOV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES assets/icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME ${VEVUZOV_APP_ID}.png)
install(FILES assets/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${VEVUZOV_APP_ID}.svg)
install(FILES assets/${VEVUZOV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_BINARY_DIR}/vevuzov.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Each package carries the copyright file and the changelog, compressed as Debian wants them.
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/changelog.gz
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${PROJECT_BINARY_DIR}/changelog.gz
  DEPENDS packaging/changelog)
add_custom_target(vevuzov_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/changelog.gz)
foreach(package vevuzov vevuzov-sound)
  if(package STREQUAL vevuzov)
    set(component Unspecified)
  else()
    set(component sound)
  endif()
  install(FILES packaging/copyright ${PROJECT_BINARY_DIR}/changelog.gz
          DESTINATION ${VEVUZOV_DOCDIR}/${package} COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_NAME vevuzov)
set(CPACK_PACKAGE_CONTACT "Vevuzov developers <dev@vevuzov.invalid>")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME vevuzov)
set(CPACK_DEBIAN_UNSPECIFIED_DESCRIPTION [=[arithmetic practice worksheets for primary-school pupils
Vevuzov sets worksheets of 50 arithmetic questions in seven modes: addition,
subtraction, mixed addition and subtraction, multiplication, division with
whole quotients, mixed multiplication and division, and three numbers with
two operations, over a range of numbers the parent or teacher chooses, with
the kinds of question of the curriculum (carrying, borrowing, remainders, a
missing number, brackets) and named recipes for them.

The questions appear row by row. The pupil types the answers; checking
frames every wrong answer in red and a short spoken clip says how it went.
The sheet and its answer key print on A4 paper, and so does a class set of
different sheets, each with a code that prints it again; the command line
writes such sets to a PDF file without a display.

The interface is in Chinese. The spoken clips need the vevuzov-sound
package.]=])
# The shared libraries come from shlibdeps. Listed here is what it cannot see: Qt loads the
# platform plugins, the SQLite driver of the pupil's record and the translations at run time,
# and the windows draw in a CJK font.
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6sql6-sqlite, fonts-noto-cjk | fonts-wqy-microhei, qt6-translations-l10n")
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_RECOMMENDS vevuzov-sound)

set(CPACK_DEBIAN_SOUND_PACKAGE_NAME vevuzov-sound)
set(CPACK_DEBIAN_SOUND_DESCRIPTION [=[spoken result clips for Vevuzov
Vevuzov plays a short spoken clip after each check of a worksheet. This
package holds the module that plays them through Qt Multimedia, which the
program loads when the first clip plays. Without it the program works
the same, silently.]=])
set(CPACK_DEBIAN_SOUND_PACKAGE_DEPENDS "vevuzov (= ${PROJECT_VERSION})")
include(CPack)
