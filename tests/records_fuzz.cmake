# The record-store fuzzer, built with clang in its own folder and run for 30 seconds.
add_test(NAME records_fuzz
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/run_records_fuzz.sh
                 ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/records_fuzz 30)
set_tests_properties(records_fuzz PROPERTIES TIMEOUT 120)
