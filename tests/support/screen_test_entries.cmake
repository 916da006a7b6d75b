# Read by ctest before it runs anything (the build lists its caller among
# the folder's TEST_INCLUDE_FILES): every test function of a screen test
# file is a ctest entry of its own, and so is every data row, or group of
# rows, of a function named to run so, so that no entry comes near its
# timeout on a machine busy with other work. The functions and rows are
# asked of the program itself (Qt Test's -datatags) once after each build:
# a function or a test file added is an entry with no change to the build.

# ctest reads this with no project's policies: the functions keep these.
cmake_policy(PUSH)
cmake_policy(VERSION 3.25)

# One entry: its name, and the program's arguments after the test file's
# name (each "function" or "function:row"), written out in brackets so that
# a row's name passes whole, whatever it holds.
function(tml_add_screen_test_entry name)
  set(words "[==[${name}]==]")
  foreach(word IN LISTS entry_launcher)
    string(APPEND words " [==[${word}]==]")
  endforeach()
  string(APPEND words " [==[${entry_program}]==] [==[${entry_file}]==]")
  foreach(selection IN LISTS ARGN)
    string(APPEND words " [==[${selection}]==]")
  endforeach()
  string(REPLACE "<semicolon>" ";" words "${words}")
  string(REPLACE "<semicolon>" ";" name "${name}")
  cmake_language(EVAL CODE "add_test(${words})")
  set_tests_properties("${name}" PROPERTIES ENVIRONMENT "${entry_environment}" TIMEOUT "${entry_timeout}")
  if(entry_lock)
    set_tests_properties("${name}" PROPERTIES RESOURCE_LOCK "${entry_lock}")
  endif()
  if(entry_cost)
    set_tests_properties("${name}" PROPERTIES COST "${entry_cost}")
  endif()
endfunction()

# tml_screen_test_entries(PROGRAM <file> CACHE <folder> FILE <test file>
#   PREFIX <entry prefix> TIMEOUT <seconds> [RESOURCE_LOCK <name>]
#   [ENVIRONMENT <var=value>...] [LAUNCHER <command>...] [BY_ROW <function>...]
#   [BY_GROUP <function>...])
# An entry <prefix>.<function> for each function; <prefix>.<function>:<row>
# for each row of a function named BY_ROW; <prefix>.<function>:<group> for
# the rows of a function named BY_GROUP whose names begin with "<group>/"
# (a row without a "/" is a group of its own).
function(tml_screen_test_entries)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "PROGRAM;CACHE;FILE;PREFIX;TIMEOUT;RESOURCE_LOCK;COST"
    "ENVIRONMENT;LAUNCHER;BY_ROW;BY_GROUP;FUNCTIONS")
  set(entry_program "${arg_PROGRAM}")
  set(entry_file "${arg_FILE}")
  set(entry_environment "${arg_ENVIRONMENT}")
  set(entry_timeout "${arg_TIMEOUT}")
  set(entry_launcher "${arg_LAUNCHER}")
  set(entry_lock "${arg_RESOURCE_LOCK}")
  set(entry_cost "${arg_COST}")

  set(listing "${arg_CACHE}/${arg_FILE}.datatags")
  if(NOT EXISTS "${listing}" OR "${arg_PROGRAM}" IS_NEWER_THAN "${listing}")
    # The listing runs no test, but the program starts its application
    # object for it: offscreen, as the tests run (the entries set their
    # own environment; ctest's own is given back).
    set(platform "$ENV{QT_QPA_PLATFORM}")
    set(ENV{QT_QPA_PLATFORM} offscreen)
    execute_process(COMMAND "${arg_PROGRAM}" "${arg_FILE}" -datatags
      OUTPUT_VARIABLE rows RESULT_VARIABLE result ERROR_QUIET TIMEOUT 120)
    set(ENV{QT_QPA_PLATFORM} "${platform}")
    if(NOT result EQUAL 0)
      # The file's functions are not known: an entry that fails as the
      # listing did, in place of a file's tests dropped unseen.
      file(REMOVE "${listing}")
      set(entry_environment "QT_QPA_PLATFORM=offscreen")
      tml_add_screen_test_entry("${arg_PREFIX}.listing" -datatags)
      return()
    endif()
    file(MAKE_DIRECTORY "${arg_CACHE}")
    file(WRITE "${listing}" "${rows}")
  endif()

  # A row's name may hold a semicolon, which would cut it in two as a list.
  file(READ "${listing}" text)
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(functions "")
  set(groups "")
  foreach(line IN LISTS lines)
    # "<class> <function>" or "<class> <function> <row>"; a row's name may
    # hold spaces.
    if(NOT line MATCHES "^([^ ]+) ([^ ]+)( (.*))?$")
      continue()
    endif()
    set(function "${CMAKE_MATCH_2}")
    set(row "${CMAKE_MATCH_4}")
    # Only the functions named, where some are.
    if(arg_FUNCTIONS AND NOT function IN_LIST arg_FUNCTIONS)
      continue()
    endif()
    # Rows of a table the whole test class shares are run by the function.
    if(row MATCHES "__global__")
      set(row "")
    endif()
    if(NOT row STREQUAL "" AND function IN_LIST arg_BY_ROW)
      tml_add_screen_test_entry("${arg_PREFIX}.${function}:${row}" "${function}:${row}")
    elseif(NOT row STREQUAL "" AND function IN_LIST arg_BY_GROUP)
      string(REGEX REPLACE "/.*" "" group "${row}")
      string(MAKE_C_IDENTIFIER "${function}:${group}" key)
      if(NOT DEFINED rows_${key})
        list(APPEND groups "${function}:${group}")
      endif()
      list(APPEND rows_${key} "${function}:${row}")
    elseif(NOT function IN_LIST functions)
      list(APPEND functions "${function}")
      tml_add_screen_test_entry("${arg_PREFIX}.${function}" "${function}")
    endif()
  endforeach()
  foreach(group IN LISTS groups)
    string(MAKE_C_IDENTIFIER "${group}" key)
    tml_add_screen_test_entry("${arg_PREFIX}.${group}" ${rows_${key}})
  endforeach()
endfunction()

cmake_policy(POP)
