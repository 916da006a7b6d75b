# Read by ctest before it runs anything (the build lists its caller among
# the folder's TEST_INCLUDE_FILES): the core's tests as ctest entries. A
# case of a table (a kind, a file of the suite, a draw of damaged copies)
# and a case of a suite named to run alone is an entry of its own, named as
# the case ("Suite.Case", "Prefix/Suite.Case/row"), so that the long ones run
# side by side; the other suites are an entry a suite ("Suite.*"), their
# cases run one after another in one program: each case of them takes a few
# milliseconds, and the program's start (some tens of milliseconds, several
# times that under the sanitizers) was most of what an entry a case cost.
# The cases are asked of the program itself once after each build.

# ctest reads this with no project's policies: the functions keep these.
cmake_policy(PUSH)
cmake_policy(VERSION 3.25)

# tml_core_test_entries(PROGRAM <file> LISTING <file> TIMEOUT <seconds>
#   SWEEP_TIMEOUT <seconds> [SWEEPS <suite>...] [ALONE <suite>...])
# SWEEPS: the suites (as gtest lists them, "Prefix/Suite" for a table's)
# whose cases, each an entry, are given SWEEP_TIMEOUT; ALONE: the suites
# whose cases are each an entry, as every table's cases are.
function(tml_core_test_entries)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "PROGRAM;LISTING;TIMEOUT;SWEEP_TIMEOUT" "SWEEPS;ALONE")
  if(NOT EXISTS "${arg_LISTING}" OR "${arg_PROGRAM}" IS_NEWER_THAN "${arg_LISTING}")
    execute_process(COMMAND "${arg_PROGRAM}" --gtest_list_tests
      OUTPUT_VARIABLE listed RESULT_VARIABLE result ERROR_QUIET TIMEOUT 120)
    if(NOT result EQUAL 0)
      # The cases are not known: an entry that fails as the listing did, in
      # place of the tests dropped unseen.
      file(REMOVE "${arg_LISTING}")
      add_test(core.listing "${arg_PROGRAM}" --gtest_list_tests)
      return()
    endif()
    file(WRITE "${arg_LISTING}" "${listed}")
  endif()

  file(STRINGS "${arg_LISTING}" lines)
  set(suite "")
  set(grouped "")
  foreach(line IN LISTS lines)
    # "Suite." opens a suite; "  Case" (with "  # GetParam() = ..." for a
    # table's) is a case of it.
    string(REGEX REPLACE "  #.*$" "" line "${line}")
    if(line MATCHES "^([^ ].*)\\.$")
      set(suite "${CMAKE_MATCH_1}")
      continue()
    endif()
    if(NOT line MATCHES "^  ([^ ]+)$" OR suite STREQUAL "")
      continue()
    endif()
    set(name "${suite}.${CMAKE_MATCH_1}")
    set(timeout "${arg_TIMEOUT}")
    if(suite IN_LIST arg_SWEEPS)
      set(timeout "${arg_SWEEP_TIMEOUT}")
    endif()
    if(suite MATCHES "/" OR name MATCHES "/" OR suite IN_LIST arg_ALONE OR suite IN_LIST arg_SWEEPS)
      add_test("${name}" "${arg_PROGRAM}" "--gtest_filter=${name}" --gtest_also_run_disabled_tests)
      # A case skipped shows as skipped, as gtest_discover_tests gave it.
      set_tests_properties("${name}" PROPERTIES TIMEOUT "${timeout}" SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
    elseif(NOT suite IN_LIST grouped)
      list(APPEND grouped "${suite}")
    endif()
  endforeach()
  # A suite's entry passes when every case of it passes; one skipped is
  # told in its output, and the others still count.
  foreach(suite IN LISTS grouped)
    add_test("${suite}.*" "${arg_PROGRAM}" "--gtest_filter=${suite}.*" --gtest_also_run_disabled_tests)
    set_tests_properties("${suite}.*" PROPERTIES TIMEOUT "${arg_TIMEOUT}")
  endforeach()
endfunction()

cmake_policy(POP)
