# The library's dynamic symbols are its thirteen functions (and the type
# information std::function needs for their parameter types); nothing of the
# serial layer or of the library's insides leaks.
execute_process(COMMAND ${NM} -D --defined-only --demangle ${LIBRARY}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${symbols}")
set(functions "")
foreach(line IN LISTS lines)
    if(line STREQUAL "" OR line MATCHES " typeinfo ")
        continue()
    endif()
    if(NOT line MATCHES "^[0-9a-f]+ [A-Za-z] (tsl_cabledock::[A-Za-z]+)\\(")
        message(FATAL_ERROR "exported but not part of the contract: ${line}")
    endif()
    list(APPEND functions ${CMAKE_MATCH_1})
endforeach()
list(SORT functions)
set(expected
    tsl_cabledock::ChangePort tsl_cabledock::DefaultConfiguration tsl_cabledock::GetAllDetails
    tsl_cabledock::GetConfiguration tsl_cabledock::GetDetails tsl_cabledock::IdentifyCable
    tsl_cabledock::RegisterForAdminStatus tsl_cabledock::RegisterForConnectionUpdates
    tsl_cabledock::SetMessageNotifier tsl_cabledock::SetNonVolatileConfiguration
    tsl_cabledock::SetVolatileConfiguration tsl_cabledock::UnregisterForAdminStatus
    tsl_cabledock::UnregisterForConnectionUpdates)
if(NOT functions STREQUAL expected)
    message(FATAL_ERROR "exports: ${functions}\nexpected: ${expected}")
endif()
