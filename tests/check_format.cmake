# Fails when a C++ file of the project differs from what .clang-format makes of it.
#
#   cmake -DSOURCE_DIR=<checkout> -DCLANG_FORMAT=<clang-format> -P tests/check_format.cmake

cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR OR NOT CLANG_FORMAT)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<checkout> -DCLANG_FORMAT=<clang-format> -P check_format.cmake")
endif()

set(files "")
foreach(folder app ui generate mark settings print record tests bench)
  file(GLOB_RECURSE found ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND files ${found})
endforeach()
list(SORT files)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result)
list(LENGTH files count)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "format: files above differ from .clang-format; run clang-format -i on them")
endif()
message(STATUS "format: ${count} files follow .clang-format")
