# Read by ctest in the sanitized tree before any test runs: the sanitizer options every test process inherits.
# ctest's own environment is what the tests get, so setting it here reaches the discovered GoogleTest cases too.
set(lsan "suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0")
if(DEFINED ENV{LSAN_OPTIONS})
  set(lsan "$ENV{LSAN_OPTIONS}:${lsan}")
endif()
set(ENV{LSAN_OPTIONS} "${lsan}")
# A UBSan finding stops the test (the code is built with -fno-sanitize-recover) with the stack that led there.
if(NOT DEFINED ENV{UBSAN_OPTIONS})
  set(ENV{UBSAN_OPTIONS} "print_stacktrace=1")
endif()
