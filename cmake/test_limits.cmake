# How long each slow test takes, in seconds: the longest time measured in
# whole runs from fresh build trees on a 15-core machine loaded four times
# over by other builds and suites (ctest prints each test's time), rounded
# up; unloaded, most take half of it. A test may take three times that, and no
# less than a minute, before it fails; a test not listed here takes under
# 15 s and gets the minute. The Wine runner ends a Windows
# program at its limit and prints what it was doing.
#
# The time also goes to ctest as the test's cost, so that on a fresh tree,
# with no times of its own yet, ctest starts the long tests first.
set(HAULWYN_TEST_TAKES
  # Making a prefix: 13-21 s with the suite's fourteen prefixes made at once,
  # 40-49 s on a machine loaded four times over.
  wine_prefix 60
  # The host builds under the sanitizers and libFuzzer, beside the suite.
  host_fuzzers 380
  host_sanitizer_tests 300
  # The whole client under faults and kills, the crash-safety soak, the
  # screen tour.
  client_faults_test 310
  client_views_under_faults_test 200
  crash_safety_test 170
  client_kills_test 160
  screen_tour 150
  # The same tours side by side at the other sizes and in two languages.
  screen_tour_894x712 150
  screen_tour_144dpi 150
  screen_tour_cs 130
  screen_tour_ru 130
  faults_storage_test 80
  # Windows read back from the screen, each in a prefix of its own.
  renderer_test 80
  desk_community_end_to_end_test 75
  desk_end_to_end_test 65
  trip_settings_end_to_end_test 65
  signin_end_to_end_test 65
  views_end_to_end_test 45
  window_client_e2e_test 40
  window_client_messages_test 45
  window_procedure_test 30
  view_paint_bench_smoke 55
  collector_test 40
  faults_sweep_test 40
  client_bench_smoke 35
  outbox_test 30
  setup_startup_hooks_test 30
  client_long_run_smoke 25
  bench_smoke 25
  wine_runner_limits 25
)

# haulwyn_test_seconds(name fallback limit_var takes_var)
# The test's limit and the time it takes, from the table; a test not listed
# gets `fallback` seconds if given, else the minute.
function(haulwyn_test_seconds name fallback limit_var takes_var)
  list(FIND HAULWYN_TEST_TAKES ${name} at)
  if(at GREATER_EQUAL 0)
    math(EXPR at "${at} + 1")
    list(GET HAULWYN_TEST_TAKES ${at} takes)
    math(EXPR limit "${takes} * 3")
    if(limit LESS 60)
      set(limit 60)
    endif()
    set_property(GLOBAL APPEND PROPERTY HAULWYN_TEST_TAKES_USED ${name})
  elseif(fallback)
    set(limit ${fallback})
    math(EXPR takes "${fallback} / 3")
  else()
    set(limit 60)
    set(takes 1)
  endif()
  set(${limit_var} ${limit} PARENT_SCOPE)
  set(${takes_var} ${takes} PARENT_SCOPE)
endfunction()

# haulwyn_test_limit(name [entry])
# The limit of a test that ctest runs itself (not through the Wine runner's
# haulwyn_add_test), from the table's row `entry` (default: its name).
function(haulwyn_test_limit name)
  set(entry ${name})
  if(ARGC GREATER 1)
    set(entry ${ARGV1})
  endif()
  haulwyn_test_seconds(${entry} "" limit takes)
  set_tests_properties(${name} PROPERTIES TIMEOUT ${limit} COST ${takes})
endfunction()

# Called once every test is added: a row whose test is gone (renamed or
# moved) would leave that test the minute.
function(haulwyn_check_test_limits)
  get_property(used GLOBAL PROPERTY HAULWYN_TEST_TAKES_USED)
  set(names ${HAULWYN_TEST_TAKES})
  list(LENGTH names count)
  math(EXPR last "${count} - 1")
  foreach(at RANGE 0 ${last} 2)
    list(GET names ${at} name)
    if(NOT name IN_LIST used)
      message(WARNING "cmake/test_limits.cmake lists ${name}, which no test uses")
    endif()
  endforeach()
endfunction()
