# The include-rule checker on two small trees: it must fail the bad one with exactly the broken includes
# listed below (the allowed forms next to them stay quiet: a lower floor, the own floor, a sub-folder of a
# screens folder that sits lower), and pass the good one.
# Usage: cmake -DCHECKER=<CheckIncludes.cmake> -DFIXTURES=<this folder> -P CheckIncludesTest.cmake
cmake_minimum_required(VERSION 3.25)

function(run_checker root rc_out text_out)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${CHECKER}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${rc_out} "${rc}" PARENT_SCOPE)
  set(${text_out} "${out}${err}" PARENT_SCOPE)
endfunction()

set(expected
  [[engine/core/Thing.h: #include "board/Board.h" (outside engine)]]
  [[engine/core/Thing.h: #include <board/Board.h> (outside engine)]]
  [[engine/core/Thing.h: #include "../../board/Board.h" (outside engine)]]
  [[engine/core/Thing.h: #include <SDL.h> (SDL outside engine/window)]]
  [[engine/core/Thing.h: #include <SDL2/SDL_ttf.h> (SDL outside engine/window)]]
  [[engine/core/Thing.h: #include "engine/window/Window.h" (the window layer outside engine/window)]]
  [[engine/core/Thing.h: #include "Missing.h" (outside engine)]]
  [[engine/window/Window.h: #include "board/Board.h" (outside engine)]]
  [[services/inhouse/Configs.cpp: #include "services/Other.h" (outside engine, services/inhouse)]]
  [[services/inhouse/Configs.cpp: #include "engine/window/Window.h" (the window layer outside engine/window)]]
  [[services/inhouse/Configs.cpp: #include <SDL.h> (SDL outside engine/window)]]
  [[board/Rules.cpp: #include "level_map/Map.h" (floor 3, the play core, includes floor 4, the screens)]]
  [[board/Rules.cpp: #include <level_map/Map.h> (floor 3, the play core, includes floor 4, the screens)]]
  [[board/Rules.cpp: #include "../level_map/Map.h" (floor 3, the play core, includes floor 4, the screens)]]
  [[board/Rules.cpp: #include "shell/Menu.h" (floor 3, the play core, includes floor 4, the screens)]]
  [[board/Rules.cpp: #include "scenes/Scene.h" (floor 3, the play core, includes floor 5, the scenes)]]
  [[shell/Menu.cpp: #include "scenes/Scene.h" (floor 4, the screens, includes floor 5, the scenes)]]
  [[shell/Menu.cpp: #include "app/main.cpp" (floor 4, the screens, includes floor 6, the program)]]
  [[shell/services/Sound.cpp: #include "board/Board.h" (floor 2, the app-wide services, includes floor 3, the play core)]]
  [[shell/services/Sound.cpp: #include "shell/Menu.h" (floor 2, the app-wide services, includes floor 4, the screens)]]
  [[shell/services/Sound.cpp: #include "../Menu.h" (floor 2, the app-wide services, includes floor 4, the screens)]]
  [[economy/inlevel/Strip.cpp: #include "economy/Store.h" (floor 3, the play core, includes floor 4, the screens)]])

run_checker(${FIXTURES}/bad rc text)
set(failures "")
if(rc EQUAL 0)
  list(APPEND failures "the checker passed a tree with broken includes")
endif()
string(REGEX MATCHALL "include rule broken: [^\n]*" reported "${text}")
foreach(line ${expected})
  if(NOT "include rule broken: ${line}" IN_LIST reported)
    list(APPEND failures "not reported: ${line}")
  endif()
endforeach()
list(LENGTH expected want)
list(LENGTH reported got)
if(NOT got EQUAL want)
  list(APPEND failures "reported ${got} broken includes, expected ${want}")
endif()

run_checker(${FIXTURES}/good rc text)
if(NOT rc EQUAL 0)
  list(APPEND failures "the checker failed a clean tree:\n${text}")
endif()

if(failures)
  string(REPLACE ";" "\n" failures "${failures}")
  message(FATAL_ERROR "${failures}")
endif()
