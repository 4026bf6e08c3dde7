# Installs the build into a fresh prefix and starts the installed game from another working
# folder: it must find its content and sounds beside itself, not in the build or source tree.
# -DBUILD=<build tree> -DWORK=<scratch folder>
set(prefix "${WORK}/prefix")
set(elsewhere "${WORK}/elsewhere")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${elsewhere}")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}"
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

foreach(file
    bin/lastpiece
    share/lastpiece/content/tuning.json
    share/lastpiece/content/puzzles/easy.json
    share/lastpiece/sounds/button_click_01.wav
    share/applications/lastpiece.desktop
    share/icons/hicolor/scalable/apps/lastpiece.svg)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
if(IS_SYMLINK "${prefix}/share/lastpiece/content")
  message(FATAL_ERROR "the installed content is a link into the source tree")
endif()

execute_process(COMMAND "${prefix}/bin/lastpiece" --frames 120 --screenshot shot.png
  WORKING_DIRECTORY "${elsewhere}"
  RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed game failed (${result}): ${errors}")
endif()
if(errors MATCHES "without sound")
  message(FATAL_ERROR "the installed game found no sounds: ${errors}")
endif()
if(NOT EXISTS "${elsewhere}/shot.png")
  message(FATAL_ERROR "the installed game wrote no screenshot")
endif()
