# Fails when a file of the program includes a file of a floor above its own, or when a file of
# the program's folders stands on no floor. The floors are the lists in sources.cmake.
#
#   cmake -DSOURCE_DIR=<checkout> -P tests/check_floors.cmake
#
# PRETEND="<file>><included file>" adds one include to the check as if the file held it, so
# that a test can show that an upward include is caught.

cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<checkout> -P check_floors.cmake")
endif()
include(${SOURCE_DIR}/sources.cmake)

set(floor_names "" core state handlers windows entry)

# The floor of every listed file, as floor_of_<path>.
set(listed "")
get_cmake_property(variables VARIABLES)
foreach(variable IN LISTS variables)
  if(variable MATCHES "^vevuzov_floor([1-5])_")
    set(floor ${CMAKE_MATCH_1})
    foreach(file IN LISTS ${variable})
      if(DEFINED floor_of_${file} AND NOT floor_of_${file} EQUAL floor)
        message(SEND_ERROR "${file} stands on floors ${floor_of_${file}} and ${floor}")
      endif()
      set(floor_of_${file} ${floor})
      list(APPEND listed ${file})
    endforeach()
  endif()
endforeach()

set(folders app ui generate mark settings print)
set(present "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h
       ${SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND present ${found})
endforeach()
foreach(file IN LISTS present)
  if(NOT DEFINED floor_of_${file})
    message(SEND_ERROR "${file} stands on no floor: list it in sources.cmake")
  endif()
endforeach()

set(upward 0)
foreach(file IN LISTS listed)
  if(NOT EXISTS ${SOURCE_DIR}/${file})
    message(SEND_ERROR "${file} is listed in sources.cmake but does not exist")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(includes "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    list(APPEND includes ${included})
  endforeach()
  if(PRETEND MATCHES "^${file}>(.+)$")
    list(APPEND includes ${CMAKE_MATCH_1})
  endif()
  foreach(included IN LISTS includes)
    if(NOT DEFINED floor_of_${included})
      if(EXISTS ${SOURCE_DIR}/${included})
        message(SEND_ERROR "${file} includes ${included}, which stands on no floor")
      endif()
      # Anything else is made by the build, such as the moc's output.
      continue()
    endif()
    set(from ${floor_of_${file}})
    set(to ${floor_of_${included}})
    if(to GREATER from)
      list(GET floor_names ${from} from_name)
      list(GET floor_names ${to} to_name)
      message(SEND_ERROR "upward include: ${file} (floor ${from}, ${from_name}) includes "
                         "${included} (floor ${to}, ${to_name})")
      math(EXPR upward "${upward} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH listed count)
message(STATUS "floors: ${count} files checked, ${upward} upward includes")
