# Every test runs sandboxed: the dummy SDL drivers, a private HOME and XDG folders, a temp folder
# of its own (TMPDIR for the system, TEST_TMPDIR for GoogleTest), all inside the build tree so
# tests never touch the real home or /tmp, a proxy where nothing listens so that a game started
# by a test never reaches the internet (its connectivity check finds it offline; servers on
# 127.0.0.1 are reached directly), and a timeout. Included before any subdirectory, so
# the tools' tests use it too.
include(GoogleTest)

set(LP_TEST_HOME "${CMAKE_BINARY_DIR}/test-home")
set(LP_TEST_TIMEOUT 60)

# The environment of a test whose temp folder is `tmp`, into `out`.
function(lp_test_env out tmp)
  file(MAKE_DIRECTORY "${tmp}")
  set(${out}
    "SDL_VIDEODRIVER=dummy" "SDL_AUDIODRIVER=dummy"
    "HOME=${LP_TEST_HOME}" "XDG_DATA_HOME=${LP_TEST_HOME}/data"
    "XDG_CONFIG_HOME=${LP_TEST_HOME}/config" "XDG_CACHE_HOME=${LP_TEST_HOME}/cache"
    "TMPDIR=${tmp}" "TEST_TMPDIR=${tmp}"
    "http_proxy=http://127.0.0.1:9" "https_proxy=http://127.0.0.1:9"
    "HTTPS_PROXY=http://127.0.0.1:9" "no_proxy=127.0.0.1,localhost" "NO_PROXY=127.0.0.1,localhost"
    PARENT_SCOPE)
endfunction()

# lp_discover_tests(target [PREFIX prefix] [TIMEOUT seconds]): registers each GoogleTest case of
# the binary as one sandboxed test; the binary's cases share its temp folder.
function(lp_discover_tests target)
  cmake_parse_arguments(arg "" "PREFIX;TIMEOUT" "" ${ARGN})
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT ${LP_TEST_TIMEOUT})
  endif()
  set(tmp "${CMAKE_BINARY_DIR}/test-tmp/${target}")
  lp_test_env(env "${tmp}")
  add_custom_command(TARGET ${target} POST_BUILD COMMAND ${CMAKE_COMMAND} -E make_directory "${tmp}")
  # The variables go through env(1) as the binary's launcher: test discovery splits a list given
  # as the ENVIRONMENT property apart, so only the first variable would reach the tests.
  set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR env ${env})
  gtest_discover_tests(${target}
    TEST_PREFIX "${arg_PREFIX}"
    PROPERTIES TIMEOUT ${arg_TIMEOUT}
    DISCOVERY_TIMEOUT 60)
endfunction()

# lp_add_test(NAME name COMMAND command... [TIMEOUT seconds]): one sandboxed command as a test,
# with the temp folder test-tmp/<name> of the build tree.
function(lp_add_test)
  cmake_parse_arguments(arg "" "NAME;TIMEOUT" "COMMAND" ${ARGN})
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT ${LP_TEST_TIMEOUT})
  endif()
  lp_test_env(env "${CMAKE_BINARY_DIR}/test-tmp/${arg_NAME}")
  add_test(NAME ${arg_NAME} COMMAND ${arg_COMMAND})
  set_tests_properties(${arg_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${arg_TIMEOUT})
endfunction()
