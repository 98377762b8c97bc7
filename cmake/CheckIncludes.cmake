# The include rules of the layers, checked over a source tree:
#   engine/ includes only engine/, and only engine/window reaches SDL (directly or through engine/window);
#   services/inhouse/ includes only engine/ (not engine/window) and itself;
#   every other folder of the game sits on a floor (FLOORS below) and includes only its own floor and
#   those below it, so the play core never needs a screen to build.
# Usage: cmake -DROOT=<tree> [-DSTAMP=<file>] -P CheckIncludes.cmake
# Prints one line per offending include and fails; touches STAMP when the tree is clean.
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "CheckIncludes: ROOT is not set")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

# The project's top folders: an angle include naming one of them is one of ours, not a system header.
file(GLOB top_entries LIST_DIRECTORIES true RELATIVE "${ROOT}" "${ROOT}/*")
set(TOP_DIRS "")
foreach(entry ${top_entries})
  if(IS_DIRECTORY "${ROOT}/${entry}")
    list(APPEND TOP_DIRS "${entry}")
  endif()
endforeach()

set(violations "")

# The include as a path from ROOT: a quoted include that names a file next to the includer is resolved
# from there, anything else is taken as written (the project includes from its root).
function(resolve_include includer quoted target out)
  set(path "${target}")
  if(quoted)
    get_filename_component(dir "${ROOT}/${includer}" DIRECTORY)
    if(EXISTS "${dir}/${target}")
      file(REAL_PATH "${dir}/${target}" full)
      file(RELATIVE_PATH path "${ROOT}" "${full}")
    endif()
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# The source files under `folder`, as paths from ROOT.
function(sources_of folder out)
  file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.hpp"
       "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.inl")
  set(${out} "${sources}" PARENT_SCOPE)
endfunction()

# The includes of `src`, each as "written|quoted|path": the include as written, ON for a quoted one, and the
# path from ROOT it names.
function(includes_of src out)
  set(found "")
  file(STRINGS "${ROOT}/${src}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(quoted OFF)
    set(written "<${CMAKE_MATCH_2}>")
    if(CMAKE_MATCH_1 STREQUAL "\"")
      set(quoted ON)
      set(written "\"${CMAKE_MATCH_2}\"")
    endif()
    resolve_include("${src}" ${quoted} "${CMAKE_MATCH_2}" path)
    list(APPEND found "${written}|${quoted}|${path}")
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Splits one entry of includes_of into the variables written, quoted and path of the caller.
macro(split_include entry)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 written)
  list(GET parts 1 quoted)
  list(GET parts 2 path)
endmacro()

# Checks every include of the files under `folder` against the allowed prefixes; only files under
# `sdl_allowed_in` (empty: none) may reach SDL and engine/window.
function(check_folder folder allowed sdl_allowed_in)
  sources_of("${folder}" sources)
  foreach(src ${sources})
    includes_of("${src}" includes)
    foreach(entry ${includes})
      split_include("${entry}")
      string(REGEX MATCH "^[^/]+" first "${path}")

      set(bad "")
      set(may_use_sdl OFF)
      if(sdl_allowed_in AND src MATCHES "^${sdl_allowed_in}/")
        set(may_use_sdl ON)
      endif()
      if(path MATCHES "^SDL2?/" OR path MATCHES "^SDL[_A-Za-z0-9]*\\.h$")
        if(NOT may_use_sdl)
          set(bad "SDL outside engine/window")
        endif()
      elseif(path MATCHES "^engine/window/" AND NOT may_use_sdl)
        set(bad "the window layer outside engine/window")
      elseif(quoted OR first IN_LIST TOP_DIRS)
        set(inside OFF)
        foreach(prefix ${allowed})
          if(path MATCHES "^${prefix}/")
            set(inside ON)
          endif()
        endforeach()
        if(NOT inside)
          string(REPLACE ";" ", " allowed_text "${allowed}")
          set(bad "outside ${allowed_text}")
        endif()
      endif()
      if(bad)
        list(APPEND violations "${src}: #include ${written} (${bad})")
      endif()
    endforeach()
  endforeach()
  set(violations "${violations}" PARENT_SCOPE)
endfunction()

# The floors, lowest first: "folder=floor". A file sits on the floor of the longest folder that holds it;
# a folder named in no entry is not checked (tests, tools, resources).
set(FLOORS
  # 1 the engine layer and the maker's library
  engine=1 services/inhouse=1
  # 2 the app-wide services: sound, language, relay, switches, popup stack, back key, stored progress
  shell/services=2 economy/counts=2 social/services=2
  # 3 the play core, with the in-level booster counts, buttons and strip it drives
  board=3 kinds=3 goals=3 effects=3 economy/inlevel=3
  # 4 the screens
  shell=4 level_screens=4 level_map=4 economy=4 tutorial=4 social=4
  # 5 the scenes, which assemble the screens (and the developer screens), then the program
  scenes=5 dev=5
  app=6)
set(FLOOR_NAMES "the engine" "the app-wide services" "the play core" "the screens" "the scenes" "the program")

# The floor of a path from ROOT (0 when no floor holds it).
function(floor_of path out)
  set(best 0)
  set(best_length 0)
  foreach(entry ${FLOORS})
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 folder)
    list(GET pair 1 floor)
    string(LENGTH "${folder}" length)
    if(path MATCHES "^${folder}/" AND length GREATER best_length)
      set(best ${floor})
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

function(floor_name floor out)
  math(EXPR index "${floor} - 1")
  list(GET FLOOR_NAMES ${index} name)
  set(${out} "floor ${floor}, ${name}" PARENT_SCOPE)
endfunction()

# Checks every include of the files on floors 2 and up: none may name a file of a higher floor.
function(check_floors)
  set(folders "")
  foreach(entry ${FLOORS})
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 folder)
    list(GET pair 1 floor)
    if(floor GREATER 1 AND NOT folder MATCHES "/")
      list(APPEND folders "${folder}")
    endif()
  endforeach()
  foreach(folder ${folders})
    sources_of("${folder}" sources)
    foreach(src ${sources})
      floor_of("${src}" own)
      includes_of("${src}" includes)
      foreach(entry ${includes})
        split_include("${entry}")
        floor_of("${path}" theirs)
        if(theirs GREATER own)
          floor_name(${own} own_text)
          floor_name(${theirs} their_text)
          list(APPEND violations "${src}: #include ${written} (${own_text}, includes ${their_text})")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(violations "${violations}" PARENT_SCOPE)
endfunction()

check_folder(engine "engine" "engine/window")
check_folder(services/inhouse "engine;services/inhouse" "")
check_floors()

if(violations)
  list(LENGTH violations count)
  foreach(v ${violations})
    message("include rule broken: ${v}")
  endforeach()
  message(FATAL_ERROR "${count} include(s) break the layer rules")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
