# Every test runs sandboxed: the dummy SDL drivers, a private HOME, XDG folders and temp folder
# inside the build tree (so two build trees never share files), and a timeout. Included before any
# subdirectory, so the tools' tests use it too.
include(GoogleTest)

set(LP_TEST_HOME "${CMAKE_BINARY_DIR}/test-home")
file(MAKE_DIRECTORY "${LP_TEST_HOME}/tmp")
set(LP_TEST_ENV
  "SDL_VIDEODRIVER=dummy" "SDL_AUDIODRIVER=dummy"
  "HOME=${LP_TEST_HOME}" "XDG_DATA_HOME=${LP_TEST_HOME}/data"
  "XDG_CONFIG_HOME=${LP_TEST_HOME}/config" "XDG_CACHE_HOME=${LP_TEST_HOME}/cache"
  "TMPDIR=${LP_TEST_HOME}/tmp" "TEST_TMPDIR=${LP_TEST_HOME}/tmp")
set(LP_TEST_TIMEOUT 60)

# lp_discover_tests(target [PREFIX prefix] [TIMEOUT seconds]): registers each GoogleTest case of
# the binary as one sandboxed test.
function(lp_discover_tests target)
  cmake_parse_arguments(arg "" "PREFIX;TIMEOUT" "" ${ARGN})
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT ${LP_TEST_TIMEOUT})
  endif()
  # The variables go through env(1): test discovery splits a list given as the ENVIRONMENT
  # property apart, so only the first variable would reach the tests.
  set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR env ${LP_TEST_ENV})
  gtest_discover_tests(${target}
    TEST_PREFIX "${arg_PREFIX}"
    PROPERTIES TIMEOUT ${arg_TIMEOUT}
    DISCOVERY_TIMEOUT 60)
endfunction()

# lp_add_test(NAME name COMMAND command... [TIMEOUT seconds]): one sandboxed command as a test.
function(lp_add_test)
  cmake_parse_arguments(arg "" "NAME;TIMEOUT" "COMMAND" ${ARGN})
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT ${LP_TEST_TIMEOUT})
  endif()
  add_test(NAME ${arg_NAME} COMMAND ${arg_COMMAND})
  set_tests_properties(${arg_NAME} PROPERTIES ENVIRONMENT "${LP_TEST_ENV}" TIMEOUT ${arg_TIMEOUT})
endfunction()
