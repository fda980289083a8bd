# What the sanitizer build (the "sanitize" preset) makes and the suite runs from it: the soak
# of the whole program and the fuzzers of the readers of outside bytes. The main build's suite
# runs the sanitizer build's programs; `make soak` and `make fuzz` run their long forms.
option(HV_SANITIZE "This is the sanitizer build" OFF)
set(HV_SANITIZE_DIR "${CMAKE_SOURCE_DIR}/build-asan" CACHE PATH "The sanitizer build whose programs the suite runs")

# A program of the sanitizer build, made here in that build and looked for there otherwise.
function(hv_sanitized_program var name)
  if(HV_SANITIZE)
    set(${var} $<TARGET_FILE:${name}> PARENT_SCOPE)
  else()
    set(${var} ${HV_SANITIZE_DIR}/tests/${name} PARENT_SCOPE)
  endif()
endfunction()

if(HV_SANITIZE)
  file(GLOB HV_SOAK_SRC CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/soak/*.cpp)
  add_executable(halvora_soak ${HV_SOAK_SRC})
  target_link_libraries(halvora_soak PRIVATE hv_shell Qt6::Test)
  target_compile_definitions(halvora_soak PRIVATE HV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set_target_properties(halvora_soak PROPERTIES AUTOMOC ON)
  # The help page lies beside the soak as beside the program, so that opening it is reached.
  add_custom_command(TARGET halvora_soak POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/readme.htm
            $<TARGET_FILE_DIR:halvora_soak>/readme.htm)

  # libFuzzer instruments the code it fuzzes, so each fuzzer compiles the records' sources itself.
  foreach(fuzzer records_fuzz name_text_fuzz)
    add_executable(${fuzzer} fuzz/${fuzzer}.cpp ${HV_RECORDS_SRC})
    target_include_directories(${fuzzer} PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_options(${fuzzer} PRIVATE -fsanitize=fuzzer)
    target_link_options(${fuzzer} PRIVATE -fsanitize=fuzzer)
  endforeach()
endif()

hv_sanitized_program(soak halvora_soak)
add_test(NAME shell_soak COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/soak/run_sanitized.sh ${soak} --events 60000 --seed 1)
# The longest test of the suite: started first, it runs beside all the others.
set_tests_properties(shell_soak PROPERTIES TIMEOUT 300 COST 1000)
if(NOT HV_SANITIZE)
  set_tests_properties(shell_soak PROPERTIES REQUIRED_FILES ${soak})
endif()

# The sheets read ahead on a thread, under the sanitizers too: a Take that did not wait for the
# thread would read what it is still writing.
hv_sanitized_program(read_ahead shell_sheets_read_ahead_test)
add_test(NAME shell_sheets_read_ahead_sanitized COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/soak/run_sanitized.sh ${read_ahead})
set_tests_properties(shell_sheets_read_ahead_sanitized PROPERTIES TIMEOUT 120)
if(NOT HV_SANITIZE)
  set_tests_properties(shell_sheets_read_ahead_sanitized PROPERTIES REQUIRED_FILES ${read_ahead})
endif()

# A few seconds each: enough to replay the seeds and what earlier runs found, and to look a little further.
foreach(fuzzer records_fuzz name_text_fuzz)
  hv_sanitized_program(program ${fuzzer})
  add_test(NAME ${fuzzer}
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/run_fuzz.sh ${program}
                   ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/seeds/${fuzzer} ${CMAKE_CURRENT_BINARY_DIR}/${fuzzer} 4)
  set_tests_properties(${fuzzer} PROPERTIES TIMEOUT 60)
  if(NOT HV_SANITIZE)
    set_tests_properties(${fuzzer} PROPERTIES REQUIRED_FILES ${program})
  endif()
endforeach()
